#pragma once
#include "Effect.h"

// Rest: the use sprite centred in the tool.
class Default_4 : public Effect {
public:
    static Default_4* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_4>* Default_4gd;
};
