#pragma once
#include "Effect.h"

// Tap on the oil bottle: locked, the bottle bounces twice onto its origin (0.7 s).
class Click_Oil : public Effect {
public:
    static Click_Oil* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_Oil>* Click_Oilgd;
};
