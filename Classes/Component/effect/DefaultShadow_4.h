#pragma once
#include "Effect.h"

// Rest: the use sprite's anchor point put where the select sprite's is.
class DefaultShadow_4 : public Effect {
public:
    static DefaultShadow_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_4>* DefaultShadow_4gd;
};
