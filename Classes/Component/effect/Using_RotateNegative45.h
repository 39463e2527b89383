#pragma once
#include "Effect.h"

// In use: only the use sprite shows, set at -45 degrees at once and gliding to the finger.
class Using_RotateNegative45 : public Effect {
public:
    static Using_RotateNegative45* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_RotateNegative45>* Using_RotateNegative45gd;
};
