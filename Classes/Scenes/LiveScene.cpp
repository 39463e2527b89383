#include "LiveScene.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

Scene* LiveScene::createScene() {
    Scene* scene = Scene::create();
    if (LiveScene* layer = create()) scene->addChild(layer);
    return scene;
}

LiveScene* LiveScene::create() {
    auto* layer = new LiveScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LiveScene::LiveScene() = default;
LiveScene::~LiveScene() = default;

bool LiveScene::init() { return initWithCSBFile(kLayout); }

void LiveScene::initLiveSpine() {}
void LiveScene::initLiveRig() {}
void LiveScene::initDressSpine() {}
void LiveScene::initStageElement() {}
void LiveScene::initSpineEventLayer() {}
void LiveScene::initUi() {}
void LiveScene::layerClick() {}

void LiveScene::uiClick(Ref*, ui::Widget::TouchEventType) {}
void LiveScene::onButtonClick(Ref*, ui::Widget::TouchEventType) {}
void LiveScene::changeLight() {}
void LiveScene::changeMusic() {}
void LiveScene::changeParticle() {}

void LiveScene::showCountDown() {}
void LiveScene::beginTimeAnimation() {}
void LiveScene::updateTimeLabel() {}

bool LiveScene::onBackKeyDown() { return true; }
void LiveScene::onEnter() { GuitarGameBaseLayer::onEnter(); }
void LiveScene::onExit() { GuitarGameBaseLayer::onExit(); }
void LiveScene::onEnterTransitionDidFinish() { GuitarGameBaseLayer::onEnterTransitionDidFinish(); }

int32_t LiveScene::phraseIndex(int32_t tick, size_t phraseCount) {
    if (phraseCount == 0) return -1;
    const int32_t last = static_cast<int32_t>(phraseCount) - 1;
    const int32_t i = (tick < 0 ? 0 : tick) / kTicksPerPhrase;
    return i > last ? last : i;
}

void LiveScene::startShow() {}
void LiveScene::endShow() {}
void LiveScene::playAreaAnimation(const std::string&) {}

// Statistics panel

void LiveScene::showWellDone() {}

void LiveScene::updateModuleUI() {}

void LiveScene::onWellDoneBtnClicked(Ref*, ui::Widget::TouchEventType) {}
