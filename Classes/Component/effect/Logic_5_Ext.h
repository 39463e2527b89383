#pragma once
#include "ClassBootLoader.h"
#include "Logic_5.h"

// Logic_5 with a pause switch: while paused, moves do nothing at all (not even the particle);
// un-paused, the first move into a rectangle shows its bone once.
class Logic_5_Ext : public Logic_5 {
public:
    static Logic_5_Ext* createRuntime();
    bool init() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    virtual bool getLogicPause();
    virtual void setLogicPause(bool paused);

    static ClassBootLoader<Logic_5_Ext>* Logic_5_Extgd;

private:
    bool _logicPause = false;
};
