#include "HairDesignScene.h"

#include <algorithm>

#include "Adapter.h"
#include "CommonUILayer.h"
#include "FileUtility.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCManager.h"
#include "LogicData.h"
#include "Logic_CalcDistance.h"
#include "Logic_Eraser.h"
#include "Logic_SmearBones.h"
#include "Logic_VerticallyErase.h"
#include "ModuleSettlementLayer.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "OperateLogic.h"
#include "Polygon.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "SmearBone.h"
#include "SmearNode.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/events/Event.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using rigFramework::CFVec2;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kEyeBone = "h_eye1";
const char* const kNoBannerName = "HairDesignNoBanner";
const float kModelDrop = 130.f;
const float kStepLeave = 0.5f;

// The blink's stages after the first eye: the picture shown and the key of the timer that shows it.
struct BlinkStage {
    const char* key;
    const char* picture;
};
const BlinkStage kBlinkStages[] = {
    {"h_eye1", "HairDesign/h_eye2.png"},
    {"h_eye2", "HairDesign/h_eye3.png"},
    {"h_eye3", "HairDesign/h_eye1.png"},
};
const char* const kFirstEye = "HairDesign/h_eye1.png";
const float kBlinkStep = 0.1f;

Vec2 gridRestPoint() { return Vec2(SCREEN_SIZE.width, SCREEN_SIZE.height / 2.f); }
Vec2 gridOutPoint() { return Vec2(SCREEN_SIZE.width + HairDesignScene::kGridOut, SCREEN_SIZE.height / 2.f); }

engine::ui::Widget* senderWidget(engine::Ref* sender) { return dynamic_cast<engine::ui::Widget*>(sender); }

}  // namespace

const std::vector<std::string>& HairDesignScene::toolTags() {
    static const std::vector<std::string> tags = {"neckerchief", "shampoo", "shampooHand", "shower",
                                                  "drier",       "comb1",   "scissors1",   "comb2",
                                                  "scissors2",   "comb3",   "haircolorbrush", "hairlightsbrush"};
    return tags;
}

const std::vector<std::string>& HairDesignScene::preHiddenBones() {
    static const std::vector<std::string> bones = {"neckerchief",    "water_1",      "hair_state_8", "highlights_1",
                                                   "hair_state_2_2", "hair_state_4", "hair_state_6"};
    return bones;
}

std::string HairDesignScene::brushImagePath(const std::string& category, long n) {
    return "ui/hair/" + category + "/" + category + "_brush_s/" + std::to_string(n) + ".png";
}

std::string HairDesignScene::targetPathOf(const std::string& category, long n) {
    const std::string number = std::to_string(n);
    if (category == kColorCategory)
        return "{HairDesign/haircolor/" + number + ".png,HairDesign/hair_state_c/" + number + ".png}";
    return "HairDesign/highlights/" + number + ".png";
}

engine::Scene* HairDesignScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HairDesignScene* layer = create()) scene->addChild(layer);
    return scene;
}

HairDesignScene* HairDesignScene::create() {
    auto* layer = new HairDesignScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HairDesignScene::HairDesignScene() = default;

HairDesignScene::~HairDesignScene() = default;

bool HairDesignScene::init() {
    if (!HairDesignLayer::initWithCSBFile("")) return false;
    QVSystemFunction().setMultipleTouchEnabled(false);
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();  // installed again on entering the stage
    manager->registerManager(getContentLayer(), kManagerZOrder);
    loadTools(kToolTable);
    setBackground(kBackground);
    initUi();
    return true;
}

void HairDesignScene::initUi() {
    _buttonLayer = CommonUILayer::create(kButtonLayout);
    if (!_buttonLayer) {
        ENGINE_LOGE("HairDesignScene: the button layer %s could not be made; the salon has no buttons", kButtonLayout);
        return;
    }
    _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
    _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
    addToUILayer(_buttonLayer, kButtonLayerZOrder, 0);
    if (auto* next = _buttonLayer->findViewByName<engine::ui::Widget>(_buttonLayer->getRootNode(), kNextButton))
        next->setVisible(false);
    _buttonLayer->playUIAction("btn_in", false);
}

// --- the model ------------------------------------------------------------------------------

void HairDesignScene::initModel() {
    auto* data = engine::ArmatureDataManager::getInstance();
    // Read again on every visit, so an export changed on disk shows.
    data->removeArmatureFileInfo(kArmatureExport);
    data->addArmatureFileInfo(kArmatureExport);
    _model = engine::Armature::create(kArmatureName);
    if (!_model) {
        ENGINE_LOGE("HairDesignScene: no armature %s in %s; the salon has no model", kArmatureName, kArmatureExport);
        return;
    }
    _model->setScale(1.f);
    _model->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height / 2.f - kModelDrop, false, false));
    addToContentLayer(_model, -1, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_model);
    scheduleBlink();
}

void HairDesignScene::replaceModel() {
    changeBoneSkin("hair_state_2_1", "HairDesign/hair_state_1.png");
    changeBoneSkin("body", "HairDesign/body.png");
}

void HairDesignScene::preHideModel() {
    for (const std::string& bone : preHiddenBones()) hideBone(bone);
}

void HairDesignScene::scheduleBlink() {
    const float delay = NodeHelper::getInstance()->randomF(1.f, 4.f, 2.f);
    scheduleOnce([this](float elapsed) { updateEyeImage(elapsed); }, delay, kBlinkKey);
}

void HairDesignScene::updateEyeImage(float) {
    changeBoneSkin(kEyeBone, kFirstEye);
    armBlinkStage(0);
}

void HairDesignScene::armBlinkStage(size_t index) {
    if (index >= std::size(kBlinkStages)) return;
    scheduleOnce(
        [this, index](float) {
            changeBoneSkin(kEyeBone, kBlinkStages[index].picture);
            if (index + 1 < std::size(kBlinkStages)) {
                armBlinkStage(index + 1);
            } else {
                scheduleBlink();
            }
        },
        kBlinkStep, kBlinkStages[index].key);
}

void HairDesignScene::stopTimers() {
    unschedule(kBlinkKey);
    for (const BlinkStage& stage : kBlinkStages) unschedule(stage.key);
    for (const char* key : {kWaterTimer, kDrierTimer, kScissorsTimer}) unschedule(key);
}

// --- the tools in turn ----------------------------------------------------------------------

Tool* HairDesignScene::loadNextTool() {
    ToolManager* manager = ToolManager::getInstance();
    const int32_t count = static_cast<int32_t>(_tools.size());
    if (_currentToolIndex >= 0 && _currentToolIndex < count) {
        // Held: this may run inside the leaving tool's own end callback.
        engine::RefPtr<Tool> leaving(_tools.at(_currentToolIndex));
        leaving->removeFromParent();
        manager->exitActive();
        manager->unregisterTool(leaving.get());
    }
    if (_currentToolIndex < count) ++_currentToolIndex;
    if (_currentToolIndex >= count) return nullptr;
    Tool* tool = _tools.at(_currentToolIndex);
    addToContentLayer(tool, 0, 0);
    auto* slide = engine::EaseBounceIn::create(
        engine::MoveTo::create(kToolSlideIn, CFVec2(tool->getPositionAfterAnimation(), false, false)));
    tool->runAction(engine::Sequence::create(slide, engine::CallFunc::create([this, tool] {
                                                 ToolManager::getInstance()->registerTool(tool);
                                                 toolAdded(tool);
                                             }),
                                             nullptr));
    return tool;
}

void HairDesignScene::doObtainFansAnimation() {
    if (!_tools.empty()) increaseToolUseCountByMouldeName(kModuleName, static_cast<int32_t>(_tools.size()));
    const int amount = NodeHelper::getInstance()->randomI(2, 5);
    if (_fansCounter) {
        _fansCounter->addVirtualCurrencyWithAction(amount, Vec2(SCREEN_SIZE.width / 2.f, SCREEN_SIZE.height / 2.f), true);
    } else {
        // No counter to fly to: the fans are credited all the same.
        ENGINE_LOGE("HairDesignScene: no fans counter, %d fans credited without the stars", amount);
        IRCManager::getInstance()->addVGC(amount);
    }
}

// --- the buttons ----------------------------------------------------------------------------

void HairDesignScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    engine::editor::ActionTimeline* timeline = _buttonLayer ? _buttonLayer->getActionTimeLine() : nullptr;
    // What happens once the buttons are out: at the last frame of "btn_out", at once without a
    // timeline to play it (the button would otherwise never come back).
    auto whenButtonsOut = [this, timeline](std::function<void()> then) {
        if (!timeline) {
            then();
            return;
        }
        timeline->setLastFrameCallFunc([timeline, then] {
            timeline->clearLastFrameCallFunc();
            then();
        });
        _buttonLayer->playUIAction("btn_out", false);
    };

    if (name == kNextButton) {
        if (engine::ui::Widget* pressed = senderWidget(sender)) pressed->setTouchEnabled(false);
        if (_currentTool && _currentTool->getToolTag() == "haircolorbrush") {
            whenButtonsOut([this] {
                if (auto* next = _buttonLayer->findViewByName<engine::ui::Widget>(_buttonLayer->getRootNode(), kNextButton))
                    next->setVisible(true);
                _buttonLayer->playUIAction("btn_in", false);
            });
            loadNextTool();
            hideGrid([this] {
                changeGridData(kHighlightCategory);
                showGrid(nullptr);
            });
            return;
        }
        TodoManager::getInstance()->setTaskFinishedWithName(kModuleName, true);
        engine::RefPtr<engine::Node> button(node);
        whenButtonsOut([this, button] {
            if (auto* asButton = dynamic_cast<engine::ui::Button*>(button.get())) {
                asButton->loadTextures(kDoneImage, "", "", engine::ui::Widget::TextureResType::LOCAL);
            }
            button->setName(kDoneButton);
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(button.get())) widget->setTouchEnabled(true);
            if (_buttonLayer) _buttonLayer->playUIAction("btn_in", false);
        });
        auto closeSalon = [this] {
            if (_gridPanel) {
                _gridPanel->removeFromParent();
                _gridPanel = nullptr;
                _gridView = nullptr;  // a child of the panel
            }
            hideBone("neckerchief");
            if (_buttonLayer) _buttonLayer->showPreview();
        };
        // Without a panel there is no slide to wait for.
        if (_gridPanel) {
            hideGrid(closeSalon);
        } else {
            closeSalon();
        }
        if (_currentTool) {
            _currentTool->stopToolAction();
            _currentTool->runAction(engine::MoveBy::create(kStepLeave, Vec2(-SCREEN_SIZE.width, 0.f)));
        }
    } else if (name == kDoneButton) {
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [] {
            if (TodoManager::getInstance()->isFinishedTask(kModuleName))
                GameData::getInstance()->setRecentlyFinishedModuleName(kModuleName);
            SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
        });
    } else if (name == kMapButton) {
        TodoManager::getInstance()->setTaskFinishedWithName(kModuleName, false);
        leaveToMap();
    }
}

void HairDesignScene::leaveToMap() {
    QVAdsManager::getInstance()->showFullScreenVideoAd("back");
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
}

// --- the grid ------------------------------------------------------------------------------

void HairDesignScene::initGridAndAdapter() {
    if (!_gridView) {
        _gridPanel = engine::Sprite::create(kPanelPicture);
        if (!_gridPanel) {
            // Without its picture the panel still carries the grid, so the options stay choosable.
            _gridPanel = engine::Sprite::create();
            _gridPanel->setContentSize(engine::Size(150.f, 720.f));
        }
        _gridPanel->setAnchorPoint(Vec2(1.f, 0.5f));
        _gridPanel->setPosition(gridRestPoint());
        const engine::Size panel = _gridPanel->getContentSize();
        const Vec2 centre(panel.width / 2.f, panel.height / 2.f);
        _gridView = GridView::create(engine::Size(123.f, 680.f));
        _gridView->setIgnoreAnchorPointForPosition(false);
        _gridView->setAnchorPoint(Vec2(0.5f, 0.5f));
        _gridView->setPosition(centre);
        _gridView->setDirection(GridView::VERTICAL, 1);
        _gridView->setVSpace(10.f);
        _gridView->setMarginLeft(18.f);
        _gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
        _gridPanel->addChild(_gridView);
        if (engine::Sprite* frame = engine::Sprite::create(kPanelFrame)) {
            frame->setPosition(centre);
            _gridPanel->addChild(frame);
        }
        addToContentLayer(_gridPanel, 0, 0);
    }
    if (!_gridAdapter) _gridAdapter = Adapter::create(_gridView);
}

void HairDesignScene::changeGridData(const std::string& category) {
    engine::Vector<engine::Sprite*> icons = getIconData(category);
    if (!_gridAdapter) {
        ENGINE_ASSERT(_gridAdapter, "数据适配器Apdapter未初始化");
        return;
    }
    engine::Vector<engine::Node*> nodes;
    for (engine::Sprite* icon : icons) nodes.pushBack(icon);
    _gridAdapter->setDatas(nodes);
}

void HairDesignScene::slidePanel(const Vec2& to, bool bounceIn, const std::function<void()>& end) {
    if (_gridSlide && _gridPanel) {
        // The slide it replaces ends now, completion and all, so none is lost.
        _gridPanel->stopAction(_gridSlide);
        _gridSlide = nullptr;
        std::function<void()> previous = std::move(_pendingSlideEnd);
        _pendingSlideEnd = nullptr;
        if (previous) previous();
    }
    if (!_gridPanel) return;  // the completion just run may have removed it
    _pendingSlideEnd = end;
    engine::ActionInterval* move = engine::MoveTo::create(kGridSlide, to);
    engine::ActionInterval* eased =
        bounceIn ? static_cast<engine::ActionInterval*>(engine::EaseBounceIn::create(move))
                 : static_cast<engine::ActionInterval*>(engine::EaseBounceOut::create(move));
    auto* sequence = engine::Sequence::create(eased, engine::CallFunc::create([this] {
                                                  _gridSlide = nullptr;
                                                  std::function<void()> done = std::move(_pendingSlideEnd);
                                                  _pendingSlideEnd = nullptr;
                                                  if (done) done();
                                              }),
                                              nullptr);
    sequence->setTag(kGridSlideTag);
    _gridSlide = sequence;
    _gridPanel->runAction(sequence);
}

void HairDesignScene::showGrid(const std::function<void()>& completion) {
    if (!_gridPanel) return;
    slidePanel(gridRestPoint(), true, completion);
    if (_gridPanel) _gridPanel->setVisible(true);
}

void HairDesignScene::hideGrid(const std::function<void()>& completion) {
    if (!_gridPanel) return;
    slidePanel(gridOutPoint(), false, [this, completion] {
        if (_gridPanel) _gridPanel->setVisible(false);
        if (completion) completion();
    });
}

void HairDesignScene::itemClick(GridView*, long index) {
    if (!_currentTool) {
        ENGINE_LOGW("HairDesignScene: option %ld chosen with no brush on screen; ignored", index);
        return;
    }
    const std::string category = _currentTool->getToolTag() == "haircolorbrush" ? kColorCategory : kHighlightCategory;
    const std::string brush = brushImagePath(category, index);
    _currentTool->updateNormalImg(brush);
    _currentTool->updateUseImg(brush);
    ToolBean bean = *_currentTool->getToolBean();
    bean.targetPath = targetPathOf(category, index);
    _currentTool->setLogicData(bean);
    QVAudioUtil::getInstance()->playEffect(kSelectSound);
}

std::string HairDesignScene::getIconPath(const std::string& category) const { return "ui/hair_icon/" + category; }

bool HairDesignScene::isIconLoaded(const std::string& category) const { return _iconCache.count(category) != 0; }

engine::Vector<engine::Sprite*> HairDesignScene::getIconDataInMap(const std::string& category) {
    auto found = _iconCache.find(category);
    return found != _iconCache.end() ? found->second : engine::Vector<engine::Sprite*>();
}

engine::Vector<engine::Sprite*> HairDesignScene::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

engine::Vector<engine::Sprite*> HairDesignScene::loadIconData(const std::string& category) {
    const std::string folder = getIconPath(category);
    const int count = FileUtility::getImgFileCount(folder);
    ENGINE_LOGI("icon count = %d", count);
    engine::Vector<engine::Sprite*> icons;
    for (int n = 1; n <= count; ++n) {
        const std::string path = folder + "/" + std::to_string(n) + ".png";
        if (engine::Sprite* icon = engine::Sprite::create(path)) {
            icons.pushBack(icon);
        } else {
            ENGINE_LOGW("HairDesignScene: icon %s cannot be loaded; skipped", path.c_str());
        }
    }
    _iconCache.emplace(category, icons);
    return icons;
}

// --- life cycle ----------------------------------------------------------------------------

bool HairDesignScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void HairDesignScene::onEnter() {
    HairDesignLayer::onEnter();
    if (!getChildByName(kNoBannerName)) {
        NoBannerNode* noBanner = NoBannerNode::create();
        noBanner->setName(kNoBannerName);
        addChild(noBanner);
    }
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    // Back on stage after leaving it: the blink goes on.
    if (_model && !isScheduled(kBlinkKey)) {
        bool blinking = false;
        for (const BlinkStage& stage : kBlinkStages) blinking = blinking || isScheduled(stage.key);
        if (!blinking) scheduleBlink();
    }
}

void HairDesignScene::onEnterTransitionDidFinish() {
    HairDesignLayer::onEnterTransitionDidFinish();
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
    if (_currentToolIndex == -1) loadNextTool();
}

void HairDesignScene::onExitTransitionDidStart() { HairDesignLayer::onExitTransitionDidStart(); }

void HairDesignScene::onExit() {
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    // No blink or step tick runs on a scene off the stage.
    stopTimers();
    HairDesignLayer::onExit();
}

// Tool steps

void HairDesignScene::toolAdded(Tool* tool) {
    _stepDone = false;
    _currentTool = tool;
}

bool HairDesignScene::touchTool(Tool*) { return true; }

void HairDesignScene::toolCanNotUse(Tool*) {}

void HairDesignScene::toolBegin(Tool*) {}

void HairDesignScene::toolMove(Tool*) {}

void HairDesignScene::toolEnd(Tool*) {}

void HairDesignScene::logicDone(engine::EventCustom*) {}

void HairDesignScene::logicBegin(engine::EventCustom*) {}

void HairDesignScene::logicMove(engine::EventCustom*) {}

void HairDesignScene::toolUseProgress(Tool*, float) {}

void HairDesignScene::updateWaterAnimation(float) {}

void HairDesignScene::updateDrierUseAnimation(float) {}

void HairDesignScene::updateScissorsUseAnimation(float) {}

uint8_t HairDesignScene::crossFadeOpacity(uint8_t a) { return static_cast<uint8_t>(std::min(255, 3 * (255 - a))); }

void HairDesignScene::crossFadeBones(const std::vector<std::string>&) {}

void HairDesignScene::setUpCoverage(Tool*) {}

void HairDesignScene::setUpArrival(Tool*) {}

void HairDesignScene::finishStep(Tool*, const std::function<void()>&) {}

void HairDesignScene::comb1Done() {}

void HairDesignScene::scissors1Done(Tool*) {}

void HairDesignScene::comb2Done() {}

void HairDesignScene::scissors2Done(Tool*) {}

void HairDesignScene::comb3Done() {}
