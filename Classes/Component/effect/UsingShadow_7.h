#pragma once
#include "Effect.h"

// In use: the resting image fades, the use sprite glides to the finger while it turns to -45 degrees.
class UsingShadow_7 : public Effect {
public:
    static UsingShadow_7* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_7>* UsingShadow_7gd;
};
