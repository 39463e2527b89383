#pragma once
#include "Effect.h"

// In use and active: the use sprite sits at the window centre, the select sprite rises while it sways,
// the resting image sinks and fades; later presses anywhere keep driving the tool. Pressing the
// tool itself again ends the active state.
class UsingShadow_10 : public Effect {
public:
    static UsingShadow_10* createRuntime();
    void execute(Tool* tool, bool fromActive) override;
    // The look itself, shared with its twin name.
    static void play(Tool* tool, bool fromActive);

    static ClassBootLoader<UsingShadow_10>* UsingShadow_10gd;
};
