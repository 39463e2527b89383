#pragma once
#include "Effect.h"

// Return of a use sprite turned to -45: locked, it flies home and turns upright over 0.5 s, then
// hides.
class After_RotateNegative45 : public Effect {
public:
    static After_RotateNegative45* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_RotateNegative45>* After_RotateNegative45gd;
};
