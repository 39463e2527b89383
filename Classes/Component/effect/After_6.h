#pragma once
#include "Effect.h"

// Return: locked, as After_5, and at the end the use sprite hides behind the shown normal sprite.
class After_6 : public Effect {
public:
    static After_6* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_6>* After_6gd;
};
