#pragma once
#include "Effect.h"

// In use: the resting image stays, the select sprite fades, the use sprite glides to the finger while it
// turns to -22 degrees.
class UsingShadow_11 : public Effect {
public:
    static UsingShadow_11* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_11>* UsingShadow_11gd;
};
