#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"

// The sweeper: while the tool is down, every 0.3 s, the nodes it was given (addNode or
// addResult) that the tool passed over since the last step shrink away, at most 10 a step.
// The tool's path between two steps is taken as the segment from the previous to the current
// sweep point, tested against each node's box on screen; a resting tool sweeps under itself.
class Logic_4 : public OperateLogic {
public:
    static constexpr float kInterval = 0.3f;
    static constexpr int kMostPerStep = 10;

    static Logic_4* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    // One sweep step (the timer's). A subclass that schedules it itself sets both sweep points
    // to the touch point at its touch-down, as this class's touch-down does.
    void checkBubbles(float dt);
    // Whether the path from the previous sweep point to the point crosses the node's box.
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    void addNode(const engine::Vector<engine::Node*>& nodes);

    const engine::Vec2& getSweepPoint() const { return _sweepPoint; }
    const engine::Vec2& getPreviousSweepPoint() const { return _previousSweepPoint; }

    static ClassBootLoader<Logic_4>* Logic_4gd;

protected:
    engine::Vec2 _sweepPoint;
    engine::Vec2 _previousSweepPoint;  // where the last step (or the touch-down) left the tool
};
