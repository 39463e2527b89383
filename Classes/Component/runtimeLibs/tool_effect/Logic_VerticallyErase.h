#pragma once
#include <cstdint>

#include "ClassBootLoader.h"
#include "OperateLogic.h"

// The shower: while the tool is down, every 0.3 s, the nodes whose anchor lies in the band
// below the tool (as wide as its in-use image, 300 points deep) shrink away, at most 40 a step.
// isLogicFinished tells when fewer than 40 % of the nodes handed in by the last addNode are left.
class Logic_VerticallyErase : public OperateLogic {
public:
    static constexpr float kInterval = 0.3f;
    static constexpr int kMostPerStep = 40;
    static constexpr float kDepth = 300.f;
    static constexpr float kFinishedBelow = 0.4f;

    static Logic_VerticallyErase* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    // The list's size becomes the count the progress is measured against.
    void addNode(const engine::Vector<engine::Node*>& nodes);
    // Logs the share left ("%f") when it answers true; false before any nodes were handed in.
    bool isLogicFinished() const;

    const engine::Vec2& getSweepPoint() const { return _sweepPoint; }
    int64_t getInitialCount() const { return _initialCount; }

    static ClassBootLoader<Logic_VerticallyErase>* Logic_VerticallyErasegd;

private:
    engine::Vec2 _sweepPoint;
    int64_t _initialCount = 0;
};
