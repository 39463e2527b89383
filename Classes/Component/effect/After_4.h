#pragma once
#include "Effect.h"

// Return, as After_1 without the lock; nothing on the active tool, which keeps its look until its
// active state ends.
class After_4 : public Effect {
public:
    static After_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_4>* After_4gd;
};
