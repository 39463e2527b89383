#pragma once
#include "Effect.h"

// Pick-up: the select sprite lifts and sways, the use sprite goes to the finger.
class Before_1 : public Effect {
public:
    static Before_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Before_1>* Before_1gd;
};
