#pragma once
#include "Effect.h"

// Tap: the select sprite stands in for the resting image and hops home, the tool locked until it lands.
class Click_2 : public Effect {
public:
    static Click_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_2>* Click_2gd;
};
