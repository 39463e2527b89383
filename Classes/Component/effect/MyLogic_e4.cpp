/*
 * Rinses foam along the shower's path. A press takes over the container's bubbles and starts a
 * repeating check; each check sweeps the held bubbles and moves the path's start forward, until
 * the release unschedules it.
 */
#include "MyLogic_e4.h"

#include "FoamBubbles.h"
#include "LogicNodes.h"

using engine::Vec2;

namespace {
constexpr const char* kCheckKey = "showerCheckBubbles";
}

MyLogic_e4* MyLogic_e4::createRuntime() { return makeRuntime<MyLogic_e4>(); }

bool MyLogic_e4::init() { return Logic_4::init(); }

// The callback captures this, so a shower destroyed mid-press must cancel it.
MyLogic_e4::~MyLogic_e4() { LogicNodes::unschedule(this, kCheckKey); }

void MyLogic_e4::touchDown(const Vec2& point) {
    // Skips Logic_4's press, because this class schedules its own check.
    OperateLogic::touchDown(point);
    FoamBubbles::dropGone(_results);
    FoamBubbles::take(_container, _results);
    // Both points start at the press, so the first check does not sweep from the last stroke's
    // end.
    _sweepPoint = _previousSweepPoint = point;
    LogicNodes::scheduleRepeating(this, kCheckKey, kInterval, [this](float dt) { checkFoam(dt); });
}

void MyLogic_e4::touchEnd(const Vec2& point) {
    Logic_4::touchEnd(point);
    LogicNodes::unschedule(this, kCheckKey);
}

void MyLogic_e4::checkFoam(float) {
    // Another remover may have rinsed some of these since the touch-down.
    FoamBubbles::dropGone(_results);
    LogicNodes::sweep(_results, kMostPerStep, 0.3f,
                      [this](engine::Node* n) { return FoamBubbles::rinseIf(isCrossRect(n, _sweepPoint), n); });
    // Comes after the sweep: moved earlier, it would shrink the tested path to a single point.
    _previousSweepPoint = _sweepPoint;
}

void MyLogic_e4::clearResults() { FoamBubbles::fadeAway(_results, 0.3f); }
