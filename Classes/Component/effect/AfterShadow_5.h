#pragma once
#include "Effect.h"

// Return as AfterShadow_2, with the use sprite kept on show; nothing on the active tool.
class AfterShadow_5 : public Effect {
public:
    static AfterShadow_5* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<AfterShadow_5>* AfterShadow_5gd;
};
