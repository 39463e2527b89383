#pragma once
#include "Effect.h"

// Use of the eye-mask tool: the mask under the finger leaves the tool as the use sprite.
class UsingEyeMask_1 : public Effect {
public:
    static UsingEyeMask_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingEyeMask_1>* UsingEyeMask_1gd;
};
