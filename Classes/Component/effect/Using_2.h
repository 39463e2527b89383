#pragma once
#include "Effect.h"

// In use: the resting image back at full opacity, the use sprite gliding to the finger. Leaves the
// earlier effects' actions running: a pick-up fade or move goes on while the use sprite glides.
class Using_2 : public Effect {
public:
    static Using_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_2>* Using_2gd;
};
