#pragma once
#include "Effect.h"

// Tap: the select sprite hops home over the resting image, the tool locked until it lands.
class ClickShadow_3 : public Effect {
public:
    static ClickShadow_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<ClickShadow_3>* ClickShadow_3gd;
};
