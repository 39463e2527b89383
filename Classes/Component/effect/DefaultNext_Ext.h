#pragma once
#include "Effect.h"

// Rest: the normal sprite pulses forever, shallow and quick.
class DefaultNext_Ext : public Effect {
public:
    static DefaultNext_Ext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultNext_Ext>* DefaultNext_Extgd;
};
