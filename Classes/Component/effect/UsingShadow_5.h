#pragma once
#include "Effect.h"

// In use: the resting image stays, the select sprite fades, the use sprite jumps to the finger.
class UsingShadow_5 : public Effect {
public:
    static UsingShadow_5* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_5>* UsingShadow_5gd;
};
