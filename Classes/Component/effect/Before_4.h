#pragma once
#include "Effect.h"

// Pick-up: tells "test" when the active tool is driven by a touch outside it.
class Before_4 : public Effect {
public:
    static Before_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Before_4>* Before_4gd;
};
