#pragma once
#include "Effect.h"

// Rest: the use sprite as in Default_2, the select sprite lying exactly over it.
class DefaultShadow_2 : public Effect {
public:
    static DefaultShadow_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_2>* DefaultShadow_2gd;
};
