#pragma once
#include "ClassBootLoader.h"
#include "Logic_2.h"
#include "engine/base/Vector.h"

// The towel: Logic_2's timed wiping of the bone's picture, and while it is down, every 0.1 s,
// the foam it passed over since the last check (the segment between the two tool points, against
// each bubble's box on screen) shrinks away over 0.2 s, at most 10 a check. At each touch-down it
// takes the foam bubbles the makers left in its container.
class MyLogic_2 : public Logic_2 {
public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr int kMostPerCheck = 10;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.1f;

    static MyLogic_2* createRuntime();
    bool init() override;
    ~MyLogic_2() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void checkBubbles(float dt);
    // Whether the tool's path from the last check's point to the point meets the node's box.
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    void canCheckBubbles(float dt);
    // Appends each node not held yet, then empties the list.
    void addNode(engine::Vector<engine::Node*>& list);

    bool getCheckSwitch() const { return _checkSwitch; }
    const engine::Vec2& getLastPoint() const { return _lastPoint; }

    static ClassBootLoader<MyLogic_2>* MyLogic_2gd;

private:
    bool _checkSwitch = true;  // kept for callers; nothing reads it
    engine::Vec2 _lastPoint;
    engine::Vec2 _checkedPoint;  // where the last check (or the touch-down) left the tool
};
