#pragma once
#include "Effect.h"

// Return: the use sprite flies home, unlocked, every sprite's visibility left as the using effect
// set it.
class After_3 : public Effect {
public:
    static After_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_3>* After_3gd;
};
