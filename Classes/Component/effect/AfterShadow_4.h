#pragma once
#include "Effect.h"

// Return: locked, the select sprite fades in while the use sprite flies home upright (0.5 s).
class AfterShadow_4 : public Effect {
public:
    static AfterShadow_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_4>* AfterShadow_4gd;
};
