#pragma once
#include "Effect.h"

// Pick-up of a pulsing tool: the pulse ends, the select sprite shows dimmed.
class BeforeNext : public Effect {
public:
    static BeforeNext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<BeforeNext>* BeforeNextgd;
};
