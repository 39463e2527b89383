#pragma once
#include "Effect.h"

// Tap on the painting brush: locked, a shown brush bounces twice onto its origin (0.5 s); a hidden
// one frees the lock at once; nothing on the active tool.
class Click_Painting : public Effect {
public:
    static Click_Painting* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_Painting>* Click_Paintinggd;
};
