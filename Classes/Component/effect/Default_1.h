#pragma once
#include "Effect.h"

// Rest: the tool as built; only the origins are saved.
class Default_1 : public Effect {
public:
    static Default_1* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_1>* Default_1gd;
};
