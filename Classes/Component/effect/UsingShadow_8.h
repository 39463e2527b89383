#pragma once
#include "Effect.h"

// In use: the resting image fades, the use sprite glides to the finger while it turns to +67 degrees.
class UsingShadow_8 : public Effect {
public:
    static UsingShadow_8* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_8>* UsingShadow_8gd;
};
