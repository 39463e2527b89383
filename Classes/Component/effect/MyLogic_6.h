#pragma once
#include "ClassBootLoader.h"
#include "Logic_10.h"

// The guitar's colour painting: ui/guitar/color_material/<index>.png onto one bone (the bean's
// target path is not used). A new index reaches the canvas at the next press.
class MyLogic_6 : public Logic_10 {
public:
    static MyLogic_6* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void updateIndex(long index) override;

    static ClassBootLoader<MyLogic_6>* MyLogic_6gd;
};
