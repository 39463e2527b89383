#include "HairDesignLayer.h"

#include "Adapter.h"
#include "CSVParse.h"
#include "GridView.h"
#include "LogicCanvas.h"
#include "LogicEvents.h"
#include "SmearBone.h"
#include "Tool.h"
#include "ToolManager.h"
#include "ToolTableReader.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/editor/DisplayManager.h"
#include "engine/editor/Skin.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace {

const char* const kNoModel = "模特未初始化...";

// Fade tags on a bone display: one for a fade that entered the display into the running state
// (and leaves it at its end), one for a display that was running already.
constexpr int kFadeEnteredTag = 0x6864;
constexpr int kFadeRunningTag = 0x6865;

// A bone's display is not a scene-graph child, so it runs actions only in the running state:
// the fade enters it for its length. A fade it replaces hands over the duty to leave it.
void fadeDisplay(engine::Node* display, engine::FiniteTimeAction* fade) {
    bool entered = display->getActionByTag(kFadeEnteredTag) != nullptr;
    display->stopAllActions();
    if (!display->isRunning()) {
        display->onEnter();
        entered = true;
    }
    engine::WeakPtr<engine::Node> weak(display);
    auto* sequence = engine::Sequence::createWithTwoActions(fade, engine::CallFunc::create([weak, entered] {
        engine::Node* node = weak.get();
        if (node && entered) node->onExit();
    }));
    sequence->setTag(entered ? kFadeEnteredTag : kFadeRunningTag);
    display->runAction(sequence);
}

}  // namespace

HairDesignLayer::HairDesignLayer() = default;

HairDesignLayer::~HairDesignLayer() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (auto* listener : {&_logicDoneListener, &_logicBeginListener, &_logicMoveListener}) {
        if (*listener && dispatcher) dispatcher->removeEventListener(listener->get());
        listener->reset();
    }
}

bool HairDesignLayer::initWithCSBFile(const std::string& path) {
    if (!GuitarGameBaseLayer::initWithCSBFile(path)) return false;
    runModelSteps();
    return true;
}

bool HairDesignLayer::initWithNoFile() {
    if (!CFLayer::init()) return false;
    runModelSteps();
    return true;
}

void HairDesignLayer::runModelSteps() {
    initModel();
    replaceModel();
    preHideModel();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    _logicDoneListener = dispatcher->addCustomEventListener(LogicEvents::kDone,
                                                            [this](engine::EventCustom* e) { logicDone(e); });
    _logicBeginListener = dispatcher->addCustomEventListener(LogicEvents::kBegin,
                                                             [this](engine::EventCustom* e) { logicBegin(e); });
    _logicMoveListener = dispatcher->addCustomEventListener(LogicEvents::kMove,
                                                            [this](engine::EventCustom* e) { logicMove(e); });
}

void HairDesignLayer::loadTools(const std::string& path) {
    ToolTableReader::Options options;
    options.convertTargetPosition = false;  // the scene converts it when it brings the tool in
    ToolTableReader::readTools(path, _model, options, _tools, "HairDesignLayer");
}

engine::Node* HairDesignLayer::boneDisplay(const std::string& boneName, bool logMissing, engine::Bone** out) {
    if (!_model) {
        if (logMissing) ENGINE_LOGE("%s", kNoModel);
        return nullptr;
    }
    engine::Bone* bone = _model->getBone(boneName);
    if (out) *out = bone;
    if (!bone) {
        if (logMissing) ENGINE_LOGW("HairDesignLayer: the model has no bone %s; ignored", boneName.c_str());
        return nullptr;
    }
    return bone->getDisplayRenderNode();
}

void HairDesignLayer::changeBoneSkin(const std::string& boneName, const std::string& imagePath) {
    engine::Bone* bone = nullptr;
    boneDisplay(boneName, true, &bone);
    if (!bone) return;
    // A bone without displays has no display 0 to switch to; the picture becomes it below.
    if (bone->getDisplayManager()->getDisplayCount() > 0) bone->changeDisplayWithIndex(0, true);
    engine::Sprite* picture = engine::Sprite::create(imagePath);
    if (!picture) return;
    engine::Node* display = bone->getDisplayRenderNode();
    if (auto* skin = dynamic_cast<engine::Skin*>(display)) {
        skin->setSpriteFrame(picture->getSpriteFrame());
        return;
    }
    bone->addDisplay(picture, 0);
    bone->changeDisplayWithIndex(0, true);
}

void HairDesignLayer::setBoneOpacity(const std::string& boneName, uint8_t opacity) {
    engine::Node* display = boneDisplay(boneName, true);
    if (!display) return;
    // A canvas draws through its sprite: without the cascade its own opacity would hide nothing.
    if (dynamic_cast<SmearBone*>(display)) display->setCascadeOpacityEnabled(true);
    display->setOpacity(opacity);
}

void HairDesignLayer::hideBone(const std::string& boneName) { setBoneOpacity(boneName, 0); }

void HairDesignLayer::showBone(const std::string& boneName) { setBoneOpacity(boneName, 255); }

bool HairDesignLayer::isBoneShow(const std::string& boneName) {
    engine::Bone* bone = nullptr;
    engine::Node* display = boneDisplay(boneName, false, &bone);
    if (!bone) return true;
    return display && display->getOpacity() != 0;
}

void HairDesignLayer::fadeBoneSkinOut(const std::string& boneName, float duration) {
    if (!isBoneShow(boneName)) return;
    engine::Node* display = boneDisplay(boneName, true);
    if (!display) return;
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        LogicCanvas::fadeOut(canvas, duration);
        return;
    }
    fadeDisplay(display, engine::FadeOut::create(duration));
}

void HairDesignLayer::fadeBoneSkinIn(const std::string& boneName, float duration) {
    engine::Node* display = boneDisplay(boneName, true);
    if (!display || dynamic_cast<SmearBone*>(display)) return;
    fadeDisplay(display, engine::FadeIn::create(duration));
}

void HairDesignLayer::toolBegin(Tool* tool) {
    if (tool && !touchTool(tool)) ToolManager::getInstance()->toolExitUse();
}

void HairDesignLayer::onEnter() {
    GuitarGameBaseLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* t) { toolBegin(t); });
    manager->setToolMoveCallback([this](Tool* t) { toolMove(t); });
    manager->setToolEndCallback([this](Tool* t) { toolEnd(t); });
    manager->setTouchToolCallback([this](Tool* t) { return touchTool(t); });
    manager->setToolNotUseCallback([this](Tool* t) { toolCanNotUse(t); });
}

void HairDesignLayer::onExit() {
    // The callbacks point into this layer and the tools aim at its model: neither may outlive
    // the stage.
    ToolManager* manager = ToolManager::getInstance();
    manager->clearToolfnCall();
    manager->clear(true);
    GuitarGameBaseLayer::onExit();
}
