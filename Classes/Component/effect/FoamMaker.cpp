/*
 * Turns the moves of a press into foam bubbles. A refresh hands the bone's picture to capture;
 * each move whose previous point lies on the picture goes to the subclass's createBubbles, which
 * can build on makeFoam and reopenAfter. The reopen timer is keyed to this object, so touch-down,
 * touch-end and the destructor each cancel it.
 */
#include "FoamMaker.h"

#include "FoamBubbles.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

using engine::Vec2;

namespace {
constexpr const char* kReopenKey = "foamCanCreateBubbles";
}

FoamMaker::~FoamMaker() { cancelReopen(); }

void FoamMaker::dataRefresh() {
    OperateLogic::dataRefresh();
    // Cleared before the early return, so even a refresh without data lets the image be looked for
    // again.
    _imageMissing = false;
    if (!_data) return;
    if (engine::Sprite* sprite = refreshPicture(false)) capture(sprite);
}

void FoamMaker::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    FoamBubbles::dropGone(_results);
    cancelReopen();
    _bubbleGate = true;
}

void FoamMaker::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // The previous point, as the table's tools were tuned: the current one is tested next move.
    if (isInRect(previous)) createBubbles(previous);
}

void FoamMaker::touchEnd(const Vec2& point) {
    cancelReopen();
    Logic_3::touchEnd(point);
}

void FoamMaker::clearResults() { FoamBubbles::fadeAway(_results, kFadeSeconds); }

bool FoamMaker::makeFoam(const Vec2& point) {
    if (!_container || _imageMissing) return false;
    engine::Sprite* bubble = makeBubble(point, kZOrder, randomBubbleScale(), kGrowSeconds);
    if (!bubble) {
        _imageMissing = true;
        ENGINE_LOGE("foam bubble image missing: \"%s\"", _bubbleImage.c_str());
        return false;
    }
    FoamBubbles::markFoam(bubble);
    return true;
}

void FoamMaker::reopenAfter(float seconds) {
    // Interval 0 and repeat 0 make it fire once after the delay. The closure holds a bare `this`,
    // which is why the destructor must unschedule it.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { canCreateBubbles(dt); }, this, 0.f,
                                                              0, seconds, false, kReopenKey);
}

void FoamMaker::cancelReopen() { engine::Director::getInstance()->getScheduler()->unschedule(kReopenKey, this); }
