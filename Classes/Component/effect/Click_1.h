#pragma once
#include "Effect.h"

// Tap: a use sprite on show hops home, the tool locked until it lands.
class Click_1 : public Effect {
public:
    static Click_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;
    // The look itself, shared with its twin name.
    static void play(Tool* tool);

    static ClassBootLoader<Click_1>* Click_1gd;
};
