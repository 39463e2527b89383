#pragma once
#include "Effect.h"

// In use: the use sprite glides to the finger held at -45 degrees; the visibilities stay.
class Using_5 : public Effect {
public:
    static Using_5* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_5>* Using_5gd;
};
