#pragma once
#include "ClassBootLoader.h"
#include "Logic_10.h"

// Make-up painting of makeup/<target path>/<index>.png onto one bone. The index given as a
// long reaches the canvas at the next press; given as an int it reaches the canvas at once.
class MyLogic_4_s : public Logic_10 {
public:
    static MyLogic_4_s* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    using Logic_10::updateIndex;
    virtual void updateIndex(int index);

    static ClassBootLoader<MyLogic_4_s>* MyLogic_4_sgd;
};
