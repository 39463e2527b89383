#pragma once
#include "Effect.h"

// Return as AfterShadow_4, quicker and shrinking back: the use sprite home, upright and at scale 1
// over 0.2 s.
class AfterShadow_4_Ext : public Effect {
public:
    static AfterShadow_4_Ext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_4_Ext>* AfterShadow_4_Extgd;
};
