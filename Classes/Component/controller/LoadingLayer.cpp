#include "LoadingLayer.h"

#include "GameData.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "engine/2d/Director.h"

LoadingLayer* LoadingLayer::createWithName(int unused) {
    auto* layer = new LoadingLayer();
    if (layer->initWithName(unused)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadingLayer::initWithName(int) {
    LoadingLayerBase::init();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(255, 208, 234, 0), visible.width, visible.height);
    cover->setIgnoreAnchorPointForPosition(false);
    cover->setPosition(visible.width / 2, visible.height / 2);
    addChild(cover);
    addChild(NoBannerNode::create());
    return true;
}

bool LoadingLayer::init() {
    LoadingLayerBase::init();
    addChild(NoBannerNode::create());
    return true;
}

void LoadingLayer::onEnter() {
    LoadingLayerBase::onEnter();
    GameData* data = GameData::getInstance();
    if (data->getFinishModuleTask() && !data->getModuleDouble())
        QVAdsManager::getInstance()->showFullScreenVideoAd("task");
    data->setFinishModuleTask(false);
    data->setModuleDouble(false);
}

void LoadingLayer::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }

void LoadingLayer::onExitTransitionDidStart() { engine::Layer::onExitTransitionDidStart(); }

void LoadingLayer::onExit() {
    if (_layout) {
        _layout->removeFromParent();
        _layout = nullptr;
    }
    LoadingLayerBase::onExit();
}
