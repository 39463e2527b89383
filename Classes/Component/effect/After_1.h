#pragma once
#include "Effect.h"

// Return: locked, the select sprite turns upright, flies home and hides; then the normal sprite
// shows again (0.8 s).
class After_1 : public Effect {
public:
    static After_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_1>* After_1gd;
};
