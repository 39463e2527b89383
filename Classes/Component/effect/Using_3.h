#pragma once
#include "Effect.h"

// In use and active: the select sprite rises and then sways, the use sprite glides to the finger, and
// later presses anywhere keep driving the tool. Pressing the tool itself again ends the active state.
class Using_3 : public Effect {
public:
    static Using_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_3>* Using_3gd;
};
