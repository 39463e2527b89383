#pragma once
#include "ClassBootLoader.h"
#include "Logic_6.h"

// Logic_6 with a pause switch: while paused, moves do nothing at all (not even the particle).
class Logic_6_Ext : public Logic_6 {
public:
    static Logic_6_Ext* createRuntime();
    bool init() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    virtual bool getLogicPause();
    virtual void setLogicPause(bool paused);

    static ClassBootLoader<Logic_6_Ext>* Logic_6_Extgd;

private:
    bool _logicPause = false;
};
