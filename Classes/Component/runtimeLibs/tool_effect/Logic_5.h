#pragma once
#include "OperateLogic_rect.h"

// Reveals a bone the first time the tool passes over it: its display turns fully opaque and
// "logic_done" is posted with the bone's name; each rectangle fires once per refresh.
class Logic_5 : public OperateLogic_rect {
public:
    static Logic_5* createRuntime();
    bool init() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    static ClassBootLoader<Logic_5>* Logic_5gd;
};
