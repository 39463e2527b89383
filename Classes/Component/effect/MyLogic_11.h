#pragma once
#include "ClassBootLoader.h"
#include "Logic_11.h"

// Erases on the canvases of a list of bones ({a,b}) and leaves them erasing with its brush at the
// release, until another logic sets its own.
class MyLogic_11 : public Logic_11 {
public:
    static MyLogic_11* createRuntime();
    bool init() override;
    void touchEnd(const engine::Vec2& point) override;

    static ClassBootLoader<MyLogic_11>* MyLogic_11gd;
};
