#pragma once
#include "Effect.h"

// In use: the use sprite glides to the finger held at -90 degrees; the visibilities stay.
class Using_4 : public Effect {
public:
    static Using_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_4>* Using_4gd;
};
