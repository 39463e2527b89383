#pragma once
#include "Effect.h"

// In use: only the use sprite shows, gliding to the finger while it turns to -45 degrees.
class Using_6 : public Effect {
public:
    static Using_6* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_6>* Using_6gd;
};
