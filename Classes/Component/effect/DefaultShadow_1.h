#pragma once
#include "Effect.h"

// Rest: the normal sprite with the select sprite over it.
class DefaultShadow_1 : public Effect {
public:
    static DefaultShadow_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_1>* DefaultShadow_1gd;
};
