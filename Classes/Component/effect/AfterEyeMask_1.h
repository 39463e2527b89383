#pragma once
#include "Effect.h"

// Return of the eye-mask tool: a carried mask glides down and fades, its copy fades back in.
class AfterEyeMask_1 : public Effect {
public:
    static AfterEyeMask_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterEyeMask_1>* AfterEyeMask_1gd;
};
