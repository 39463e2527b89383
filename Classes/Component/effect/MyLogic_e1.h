#pragma once
#include "ClassBootLoader.h"
#include "Logic_1.h"

// Paints the bean's target onto one bone while the finger is down, then wipes it: every release
// fades the painting to black over 0.3 s and empties the canvas. A press or a new clear during
// that fade ends it at once, so a new stroke is never wiped by the fade of the last one.
class MyLogic_e1 : public Logic_1 {
public:
    static MyLogic_e1* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    static ClassBootLoader<MyLogic_e1>* MyLogic_e1gd;
};
