#pragma once
#include "Effect.h"

// The same as UsingShadow_10, under its own name.
class UsingShadow_13 : public Effect {
public:
    static UsingShadow_13* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_13>* UsingShadow_13gd;
};
