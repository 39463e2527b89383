#pragma once
#include "Effect.h"

// Pick-up that does nothing (unlike "none", which runs no effect at all).
class BeforeEffect_None : public Effect {
public:
    static BeforeEffect_None* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<BeforeEffect_None>* BeforeEffect_Nonegd;
};
