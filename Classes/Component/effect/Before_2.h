#pragma once
#include "Effect.h"

// Pick-up: the same as Before_1.
class Before_2 : public Effect {
public:
    static Before_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Before_2>* Before_2gd;
};
