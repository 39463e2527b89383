#pragma once
#include "Effect.h"

// Rest of the oil bottle: the use sprite lying exactly over the select sprite.
class Default_Oil : public Effect {
public:
    static Default_Oil* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_Oil>* Default_Oilgd;
};
