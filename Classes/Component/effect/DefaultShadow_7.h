#pragma once
#include "Effect.h"

// Rest: the select sprite top-centred, the use sprite bottom-centred.
class DefaultShadow_7 : public Effect {
public:
    static DefaultShadow_7* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_7>* DefaultShadow_7gd;
};
