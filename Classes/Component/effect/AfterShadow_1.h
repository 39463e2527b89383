#pragma once
#include "Effect.h"

// Return in full: locked, the normal sprite fades in while the use sprite flies home upright; then
// every sprite is back at its origin, the select sprite opaque (0.3 s).
class AfterShadow_1 : public Effect {
public:
    static AfterShadow_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_1>* AfterShadow_1gd;
};
