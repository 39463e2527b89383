#pragma once
#include "Effect.h"

// The same as Click_1, under its own name.
class Click_4 : public Effect {
public:
    static Click_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_4>* Click_4gd;
};
