#pragma once
#include "Effect.h"

// Return: locked, the use sprite flies home and turns upright; the normal sprite opaque (0.5 s).
class After_5 : public Effect {
public:
    static After_5* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_5>* After_5gd;
};
