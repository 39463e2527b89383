#pragma once
#include "Effect.h"

// Return: locked, the use sprite flies home and hides; the normal sprite shows and the select
// sprite fades in (0.5 s).
class After_2 : public Effect {
public:
    static After_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_2>* After_2gd;
};
