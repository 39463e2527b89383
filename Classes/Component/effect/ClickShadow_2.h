#pragma once
#include "Effect.h"

// Tap: a use sprite on show hops home while the select sprite dips and blinks twice; a new press cuts
// it short.
class ClickShadow_2 : public Effect {
public:
    static ClickShadow_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<ClickShadow_2>* ClickShadow_2gd;
};
