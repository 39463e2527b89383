#pragma once
#include "ClassBootLoader.h"
#include "Logic_1.h"

// A Logic_1 whose painting lasts one press: every release fades it out and empties the canvas.
class Logic_9 : public Logic_1 {
public:
    static Logic_9* createRuntime();
    bool init() override;
    void touchEnd(const engine::Vec2& point) override;

    static ClassBootLoader<Logic_9>* Logic_9gd;
};
