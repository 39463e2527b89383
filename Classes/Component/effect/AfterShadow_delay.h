#pragma once
#include "Effect.h"

// Return that brings the use sprite home at scale 1 over 0.5 s, hides the select sprite and, when
// the use sprite is hidden by then, shows it again 1.5 s later; nothing on the active tool.
class AfterShadow_delay : public Effect {
public:
    static AfterShadow_delay* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_delay>* AfterShadow_delaygd;
};
