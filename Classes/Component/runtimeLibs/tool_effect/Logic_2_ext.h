#pragma once
#include "Logic_2.h"

// The soft eraser that also sweeps: Logic_2's wiping of the bone's picture, and while the tool
// is down, every 0.1 s, the nodes it was given that lie on one of two rays down from the tool
// (at -135 and -80 degrees, 312 points long, as the spray falls) shrink away, at most 10 a step.
// Clearing fades the nodes out over 0.5 s and empties the canvas with the canvas fade.
class Logic_2_ext : public Logic_2 {
public:
    static constexpr float kInterval = 0.1f;
    static constexpr int kMostPerStep = 10;
    static constexpr float kRayStep = 8.f;
    static constexpr int kRaySamples = 40;

    static Logic_2_ext* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void checkBubbles(float dt);
    // Whether a sample of either ray from the point lies in the node's box on screen.
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    void addNode(const engine::Vector<engine::Node*>& nodes);

    const engine::Vec2& getSweepPoint() const { return _sweepPoint; }

    static ClassBootLoader<Logic_2_ext>* Logic_2_extgd;

private:
    engine::Vec2 _sweepPoint;
};
