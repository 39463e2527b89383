#pragma once
#include "Effect.h"

// Pick-up: the use sprite hops twice in place.
class BeforeEffect_3 : public Effect {
public:
    static BeforeEffect_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<BeforeEffect_3>* BeforeEffect_3gd;
};
