#pragma once
#include "Effect.h"

// Use as UsingShadow_6, quicker and growing: to the finger turned to 45 and scaled to 1.3 (turned
// to -45 without a touch).
class UsingShadow_6_Ext : public Effect {
public:
    static UsingShadow_6_Ext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_6_Ext>* UsingShadow_6_Extgd;
};
