#pragma once
#include "Effect.h"

// In use: the resting image stays, the select sprite fades, the use sprite glides to the finger while it
// turns to +45 degrees.
class UsingShadow_6 : public Effect {
public:
    static UsingShadow_6* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_6>* UsingShadow_6gd;
};
