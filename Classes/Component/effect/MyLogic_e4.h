#pragma once
#include "ClassBootLoader.h"
#include "Logic_4.h"

// The shower: while it is down, every 0.1 s, the foam it passed over since the last check (the
// segment between the two tool points, against each bubble's box on screen) shrinks away, at
// most 10 a check. At each touch-down it takes the foam bubbles the makers left in its container.
// Posts no logic event.
class MyLogic_e4 : public Logic_4 {
public:
    static constexpr float kInterval = 0.1f;

    static MyLogic_e4* createRuntime();
    bool init() override;
    ~MyLogic_e4() override;
    void touchDown(const engine::Vec2& point) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    // One check: Logic_4's sweep, rinsed bubbles marked so their makers let them go.
    void checkFoam(float dt);

    static ClassBootLoader<MyLogic_e4>* MyLogic_e4gd;
};
