#pragma once
#include "Effect.h"

// Tap: the pick-up's motion stops where it is, the resting image back at full opacity.
class Click_3 : public Effect {
public:
    static Click_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_3>* Click_3gd;
};
