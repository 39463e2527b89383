#pragma once
#include "Effect.h"

// Use that keeps the tool active: the use sprite flies right of the screen centre and wiggles, the
// select sprite rises and sways, the normal sprite sinks and fades. A second touch on the tool
// itself ends the active state.
class UsingShadow_10_Ext : public Effect {
public:
    static UsingShadow_10_Ext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_10_Ext>* UsingShadow_10_Extgd;
};
