#pragma once
#include "Effect.h"

// Rest: the use sprite 5 points right of the tool's right edge, its bottom on the tool's bottom.
class Default_3 : public Effect {
public:
    static Default_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_3>* Default_3gd;
};
