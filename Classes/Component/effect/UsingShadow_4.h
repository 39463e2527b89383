#pragma once
#include "Effect.h"

// In use: the resting image fades, the use sprite moves to the finger without turning.
class UsingShadow_4 : public Effect {
public:
    static UsingShadow_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_4>* UsingShadow_4gd;
};
