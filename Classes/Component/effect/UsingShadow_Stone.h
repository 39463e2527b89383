#pragma once
#include "Effect.h"

// Use of the stone: the opaque use sprite jumps onto the finger, unturned.
class UsingShadow_Stone : public Effect {
public:
    static UsingShadow_Stone* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_Stone>* UsingShadow_Stonegd;
};
