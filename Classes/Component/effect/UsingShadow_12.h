#pragma once
#include "Effect.h"

// In use: the resting image stays, the select sprite fades, the use sprite glides to the finger while it
// turns to -90 degrees.
class UsingShadow_12 : public Effect {
public:
    static UsingShadow_12* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_12>* UsingShadow_12gd;
};
