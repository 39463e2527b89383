#pragma once
#include "Effect.h"

// Tap on the eye-mask tool: the right mask hops twice while it is on the tool.
class ClickEyeMask_1 : public Effect {
public:
    static ClickEyeMask_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<ClickEyeMask_1>* ClickEyeMask_1gd;
};
