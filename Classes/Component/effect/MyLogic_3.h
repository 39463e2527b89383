#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic_rect.h"

// Reports touches on a list of bones: the bean names them between braces ("{a,b}"); every move
// whose previous point lies in one of their rectangles posts "logic_done" with that bone's name.
// No particle. The rectangles are taken at the first refresh that finds a bone and kept: a later
// refresh only adds names not held yet.
class MyLogic_3 : public OperateLogic_rect {
public:
    static MyLogic_3* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    static ClassBootLoader<MyLogic_3>* MyLogic_3gd;
};
