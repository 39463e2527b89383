#pragma once
#include "ClassBootLoader.h"
#include "Logic_10.h"

// Make-up painting of makeup/<target path>/<index>.png onto one bone; a new index changes the
// picture the canvas reveals at once, for the rest of a stroke too.
class MyLogic_4 : public Logic_10 {
public:
    static MyLogic_4* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void updateIndex(long index) override;

    static ClassBootLoader<MyLogic_4>* MyLogic_4gd;
};
