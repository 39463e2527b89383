#pragma once
#include "Effect.h"

// Use of the lip gloss: the select sprite fades out and the stick glides to the finger turned to
// 135 (-135 without a touch).
class UsingLipGross : public Effect {
public:
    static UsingLipGross* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingLipGross>* UsingLipGrossgd;
};
