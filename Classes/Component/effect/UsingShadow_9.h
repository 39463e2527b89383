#pragma once
#include "Effect.h"

// In use: the resting image fades, the use sprite glides to the finger while it turns to -120 degrees.
class UsingShadow_9 : public Effect {
public:
    static UsingShadow_9* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_9>* UsingShadow_9gd;
};
