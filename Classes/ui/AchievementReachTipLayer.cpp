/*
 * Builds the popup from its layout, fills it from the level manager and waits for a tap to hand
 * its picture on. Creation loads the layout, then installs the touch listener and lets updateUI
 * choose the pictures; a layout failure stops it before either. Once the scene transition ends,
 * the timeline plays the entry animation. A finished tap goes through onTouchEnded, which runs the
 * callback and then detaches the layer.
 */
#include "AchievementReachTipLayer.h"

#include "LvManager.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "StringHelper.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

using namespace engine;

namespace {
const char* const kTag = "AchievementReachTipLayer";
}  // namespace

AchievementReachTipLayer::~AchievementReachTipLayer() = default;

AchievementReachTipLayer* AchievementReachTipLayer::createWithDismissCallback(const DismissCallback& callback) {
    auto* layer = new AchievementReachTipLayer();
    if (layer->initWithCallback(callback)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AchievementReachTipLayer::initWithCallback(const DismissCallback& callback) {
    // The base takes a missing layout as a layer without a root; without the picture a tap would
    // have nothing to hand on, so the popup is none.
    if (!StudioLayer::initWithCSBFile(kLayout) || getRootNode() == nullptr ||
        findViewByName<Sprite>(getRootNode(), "icon") == nullptr) {
        ENGINE_LOG(Warn, kTag, "the layout %s could not be loaded or has no \"icon\": no level popup", kLayout);
        return false;
    }
    // An empty callback is accepted, but onTouchEnded then ignores each tap and the popup stays
    // up.
    _callback = callback;
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    updateUI();
    return true;
}

void AchievementReachTipLayer::updateUI() {
    _icon = findViewByName<Sprite>(getRootNode(), "icon");
    _title = findViewByName<Sprite>(getRootNode(), "title_1");
    const int level = LvManager::getInstance()->getLevel();
    if (_icon) _icon->setTexture(StringHelper::formatInt(kIconFormat, level));
    if (_title) _title->setTexture(StringHelper::formatInt(kTitleFormat, level));
    else ENGINE_LOG(Warn, kTag, "the layout %s has no \"title_1\": the level's title is not shown", kLayout);
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("default", false);
}

bool AchievementReachTipLayer::onTouchBegan(Touch*, Event*) { return true; }
void AchievementReachTipLayer::onTouchMoved(Touch*, Event*) {}
void AchievementReachTipLayer::onTouchCancelled(Touch*, Event*) {}

void AchievementReachTipLayer::onTouchEnded(Touch* touch, Event*) {
    // Only the straight distance between start and end counts: ending 6 points away is a tap,
    // exactly 10 is not, and a long drag that comes back to its start is one again.
    if (!_callback || touch->getStartLocation().distance(touch->getLocation()) >= kTapDistance) return;
    // The callback may remove the popup, so this reference keeps the object alive until the last
    // line has run.
    RefPtr<AchievementReachTipLayer> keep(this);
    if (Node* parent = getParent()) {
        // On the parent, so the sparkle outlives the popup.
        if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle)) {
            sparkle->setAutoRemoveOnFinish(true);
            sparkle->setPosition(parent->convertToNodeSpace(touch->getLocation()));
            parent->addChild(sparkle, getLocalZOrder());
        } else {
            ENGINE_LOG(Warn, kTag, "the sparkle %s could not be made", kSparkle);
        }
    }
    const Size size = _icon->getContentSize();
    // The local centre, (100, 50) for a 200 by 100 picture, becomes a world point, so it keeps its
    // meaning after the popup is gone.
    _callback(_icon->getTexture(), _icon->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    // Checked again because the callback may already have detached the popup.
    if (getParent()) removeFromParent();
}

bool AchievementReachTipLayer::onBackKeyDown() { return false; }

void AchievementReachTipLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
}

void AchievementReachTipLayer::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline == nullptr) return;
    // Set before play so that the end of "in" is caught, and cleared on its first run; otherwise a
    // finished pass of the looping "standby" would start it afresh.
    timeline->setLastFrameCallFunc([timeline] {
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    });
    timeline->play("in", false);
}

void AchievementReachTipLayer::onExit() {
    // The banner stays visible only while the count in NoBannerNode is below 1.
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    StudioLayer::onExit();
}
