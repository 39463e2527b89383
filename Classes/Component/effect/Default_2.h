#pragma once
#include "Effect.h"

// Rest: the use sprite's anchor point on the tool's right edge, its bottom on the tool's bottom.
class Default_2 : public Effect {
public:
    static Default_2* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_2>* Default_2gd;
};
