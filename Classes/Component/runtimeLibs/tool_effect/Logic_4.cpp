/*
 * Collects the tool's position on each move but tests it against the nodes only on a timer.
 * touchDown sets both sweep points and starts the timer, touchMove just overwrites the current
 * point, and touchEnd stops the timer. Each step sweeps the segment between the two points, then
 * makes its end the start of the next.
 */
#include "Logic_4.h"

#include "LogicNodes.h"

using engine::Vec2;

namespace {
constexpr const char* kSweepKey = "checkBubbles";
}

Logic_4* Logic_4::createRuntime() { return makeRuntime<Logic_4>(); }

bool Logic_4::init() { return OperateLogic::init(); }

void Logic_4::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    // Both points start at the press; otherwise the first step would sweep a line from where the
    // last press ended.
    _sweepPoint = _previousSweepPoint = point;
    LogicNodes::scheduleRepeating(this, kSweepKey, kInterval, [this](float dt) { checkBubbles(dt); });
}

void Logic_4::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    _sweepPoint = current;
}

void Logic_4::touchEnd(const Vec2& point) {
    OperateLogic::touchEnd(point);
    LogicNodes::unschedule(this, kSweepKey);
}

void Logic_4::checkBubbles(float) {
    LogicNodes::sweep(_results, kMostPerStep, 0.3f, [this](engine::Node* n) { return isCrossRect(n, _sweepPoint); });
    // Moved on after the sweep, because isCrossRect reads the old value as the segment's start.
    _previousSweepPoint = _sweepPoint;
}

bool Logic_4::isCrossRect(engine::Node* node, const Vec2& point) const {
    return LogicNodes::segmentMeetsRect(_previousSweepPoint, point, LogicNodes::worldBox(node));
}

void Logic_4::addNode(const engine::Vector<engine::Node*>& nodes) { LogicNodes::appendNew(_results, nodes); }

void Logic_4::clearResults() { LogicNodes::fadeAway(_results, 0.3f); }
