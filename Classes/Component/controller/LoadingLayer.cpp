/*
 * Puts the loading page together and ties its layout to the stay on stage. onEnter loads the
 * layout and settles the ad owed for a finished task, onEnterTransitionDidFinish reveals the
 * layout and starts its timeline, and onExit throws the layout away again. The hooks share
 * _layout, which may be null when loading fails, so each hook that uses it tests it first.
 */
#include "LoadingLayer.h"

#include "GameData.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "StudioLayer.h"
#include "engine/2d/Director.h"
#include "engine/editor/ActionTimeline.h"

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
    // The position set next is the centre of the visible area, so the anchor point has to count
    // when the cover is placed.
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
    if (_layout == nullptr) {
        _layout = StudioLayer::createWithCSB(kLayoutPath);
        if (_layout) {
            _layout->setVisible(false);
            addChild(_layout);
        }
    }
    GameData* data = GameData::getInstance();
    if (data->getFinishModuleTask() && !data->getModuleDouble())
        QVAdsManager::getInstance()->showFullScreenVideoAd("task");
    // Both flags are cleared whether or not a video was asked for, so one finished task leads to
    // at most one request, and a doubled one to none.
    data->setFinishModuleTask(false);
    data->setModuleDouble(false);
}

// The loading layer base adds nothing here; the engine's own handling still reaches the children.
void LoadingLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (_layout == nullptr) return;
    _layout->setVisible(true);
    engine::editor::ActionTimeline* timeline = _layout->getActionTimeLine();
    if (timeline == nullptr) return;
    timeline->setLastFrameCallFunc([timeline] {
        // Once the page has come in it waits in a loop; the loop needs no further call.
        timeline->clearLastFrameCallFunc();
        timeline->play(kStandbyAnimation, true);
    });
    timeline->play(kEntryAnimation, false);
}

void LoadingLayer::onExitTransitionDidStart() { engine::Layer::onExitTransitionDidStart(); }

void LoadingLayer::onExit() {
    if (_layout) {
        _layout->removeFromParent();
        // onEnter tests this pointer, so clearing it makes the next entry load a fresh layout.
        _layout = nullptr;
    }
    LoadingLayerBase::onExit();
}
