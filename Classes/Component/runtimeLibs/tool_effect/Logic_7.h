#pragma once
#include "ClassBootLoader.h"
#include "OperateLogic.h"

// The logic that only reports: the base's sound and particle, then "logic_begin" on touch-down,
// "logic_move" on every move, "logic_done" on touch-up and "logic_click" on a click, each with
// the tool and the bean's bone-name text as written in the table.
class Logic_7 : public OperateLogic {
public:
    static Logic_7* createRuntime();
    bool init() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void touchClick(const engine::Vec2& point) override;

    static ClassBootLoader<Logic_7>* Logic_7gd;

private:
    void post(const char* event);
};
