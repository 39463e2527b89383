#pragma once
#include "Effect.h"

// Tap: the select sprite hops home while the resting image dips and blinks twice; a new press cuts it
// short.
class ClickShadow_1 : public Effect {
public:
    static ClickShadow_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<ClickShadow_1>* ClickShadow_1gd;
};
