#pragma once
#include "Effect.h"

// Return to the next-tool mark: the normal sprite opaque and pulsing forever, the select sprite
// hidden.
class AfterNext : public Effect {
public:
    static AfterNext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterNext>* AfterNextgd;
};
