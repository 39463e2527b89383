#pragma once
#include "Effect.h"

// Rest: the use sprite top-centred, the select sprite lying exactly over it.
class DefaultShadow_6 : public Effect {
public:
    static DefaultShadow_6* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_6>* DefaultShadow_6gd;
};
