#pragma once
#include "Effect.h"

// Rest: select and use sprites centred over the normal sprite, all three shown.
class DefaultShadow_3 : public Effect {
public:
    static DefaultShadow_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultShadow_3>* DefaultShadow_3gd;
};
