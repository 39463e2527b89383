#pragma once
#include "Effect.h"

// Use of the oil bottle: the opaque bottle glides to the finger tipped to 100.
class UsingShadow_Oil : public Effect {
public:
    static UsingShadow_Oil* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_Oil>* UsingShadow_Oilgd;
};
