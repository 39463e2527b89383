#pragma once
#include "Effect.h"

// In use: only the use sprite shows, gliding to the finger.
class Using_1 : public Effect {
public:
    static Using_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_1>* Using_1gd;
};
