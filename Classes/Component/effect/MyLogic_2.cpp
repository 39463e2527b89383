/*
 * Wipes a picture and rinses the foam along the towel's path. A press collects the bubbles and
 * starts a repeating check, moves record the latest point, and each check tests the segment from
 * the previously checked point to it. The release stops the check.
 */
#include "MyLogic_2.h"

#include "FoamBubbles.h"
#include "LogicNodes.h"

using engine::Vec2;

namespace {
constexpr const char* kCheckKey = "towelCheckBubbles";
}

MyLogic_2* MyLogic_2::createRuntime() { return makeRuntime<MyLogic_2>(); }

bool MyLogic_2::init() { return Logic_2::init(); }

// The scheduled callback captures this, so it must not outlive the object.
MyLogic_2::~MyLogic_2() { LogicNodes::unschedule(this, kCheckKey); }

void MyLogic_2::dataRefresh() { Logic_2::dataRefresh(); }

void MyLogic_2::touchDown(const Vec2& point) {
    Logic_2::touchDown(point);
    // Both ends start at the press, so no segment reaches back to where the last stroke ended.
    _lastPoint = _checkedPoint = point;
    FoamBubbles::dropGone(_results);
    FoamBubbles::take(_container, _results);
    LogicNodes::scheduleRepeating(this, kCheckKey, kCheckInterval, [this](float dt) { checkBubbles(dt); });
}

void MyLogic_2::touchMove(const Vec2& previous, const Vec2& current) {
    Logic_2::touchMove(previous, current);
    _lastPoint = current;
}

void MyLogic_2::touchEnd(const Vec2& point) {
    Logic_2::touchEnd(point);
    LogicNodes::unschedule(this, kCheckKey);
}

void MyLogic_2::checkBubbles(float) {
    FoamBubbles::dropGone(_results);
    // Several moves between two checks count as one straight segment: after moves to B and then C
    // from A, the boxes are tested against A to C.
    LogicNodes::sweep(_results, kMostPerCheck, kShrinkSeconds,
                      [this](engine::Node* n) { return FoamBubbles::rinseIf(isCrossRect(n, _lastPoint), n); });
    // Moved on after the sweep, since isCrossRect reads it as the segment's start.
    _checkedPoint = _lastPoint;
}

bool MyLogic_2::isCrossRect(engine::Node* node, const Vec2& point) const {
    return LogicNodes::segmentMeetsRect(_checkedPoint, point, LogicNodes::worldBox(node));
}

void MyLogic_2::canCheckBubbles(float) { _checkSwitch = true; }

void MyLogic_2::addNode(engine::Vector<engine::Node*>& list) {
    LogicNodes::appendNew(_results, list);
    // Emptied even when every node in it was already held.
    list.clear();
}

void MyLogic_2::clearResults() { FoamBubbles::fadeAway(_results, kFadeSeconds); }
