#pragma once
#include "Effect.h"

// Use of the lashes: the use sprite, scaled to 1.5 and opaque, jumps onto the finger; the select
// sprite fades out.
class UsingShadow_5_Lashes : public Effect {
public:
    static UsingShadow_5_Lashes* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_5_Lashes>* UsingShadow_5_Lashesgd;
};
