/*
 * Drives the map button that leads to the prize wheel. Entering the stage arms a half-second
 * timer, which compares the stored window start with the clock. Once a spin is due, the timer
 * stops itself, the idle animation loops and the pointer goes on the button. A tap opens the wheel
 * and hands it a callback that arms the timer again when a spin starts.
 */
#include "FortuneWheelUI.h"

#include "FortuneWheel.h"
#include "NodeHelper.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/ActionTimeline.h"

using namespace engine;

namespace {
const char* const kTag = "FortuneWheelUI";
}  // namespace

FortuneWheelUI* FortuneWheelUI::create() {
    auto* layer = new FortuneWheelUI();
    if (!layer->initlize()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FortuneWheelUI::initlize() {
    if (!initWithCSBFile(kLayout)) return false;
    _lock = findViewByName<Sprite>(getRootNode(), "lock_getfree");
    if (_lock) _lock->setVisible(false);
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("in", false);
    return true;
}

void FortuneWheelUI::onEnter() {
    StudioLayer::onEnter();
    armRefresh();
}

void FortuneWheelUI::armRefresh() {
    // The key guards against a second timer when the layer enters again, or a spin starts, while
    // one is running.
    if (isScheduled(kRefreshKey)) return;
    schedule([this](float dt) { refreshTimer(dt); }, kRefreshInterval, kRefreshKey);
}

void FortuneWheelUI::refreshTimer(float) {
    const long long record = FortuneWheel::storedSeconds(kTimerKey);
    const long long now = static_cast<long long>(NodeHelper::getInstance()->currentTimeMillis() / 1000);
    ENGINE_LOG(Debug, kTag, "timeNow=====>%lld", now);
    ENGINE_LOG(Debug, kTag, "timeRecord======>%lld", record);
    Node* button = findViewByName<Node>(getRootNode(), "btn_raffle");
    editor::ActionTimeline* timeline = getActionTimeLine();
    // The comparison is strict: with a window begun at 1000, the spin is not yet due at 87400 but
    // is at 87401. A missing record reads as 0, so it is due at once.
    if (record + FortuneWheel::kWindowSeconds < now) {
        ENGINE_LOG(Debug, kTag, "enter------->enter");
        unschedule(kRefreshKey);
        if (timeline) timeline->play("standby", true);
        // One pointer, however often the spin has come due.
        NodeHelper::getInstance()->removeGuidance(button);
        NodeHelper::getInstance()->addGuidanceToNode(button);
    } else {
        if (timeline) timeline->pause();
        NodeHelper::getInstance()->removeGuidance(button);
    }
}

void FortuneWheelUI::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr || node->getName() != "btn_raffle") return;
    WeakPtr<FortuneWheelUI> self(this);
    // The wheel may call back after this layer has gone, so the callback holds it weakly.
    FortuneWheel::show([self] {
        if (FortuneWheelUI* layer = self.get()) layer->armRefresh();
    });
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        timeline->pause();
        timeline->setCurrentFrame(kTapFrame);
    }
    if (_lock) _lock->setVisible(false);
}
