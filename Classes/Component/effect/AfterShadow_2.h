#pragma once
#include "Effect.h"

// Return from the active look: the select sprite turns upright and comes home, the normal sprite
// rises back and fades in; nothing on the active tool.
class AfterShadow_2 : public Effect {
public:
    static AfterShadow_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_2>* AfterShadow_2gd;
};
