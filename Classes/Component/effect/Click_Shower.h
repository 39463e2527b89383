#pragma once
#include "Effect.h"

// Tap on the shower: locked, the select sprite bounces twice onto the use origin while the normal
// sprite dips and blinks twice (0.7 s); nothing on the active tool.
class Click_Shower : public Effect {
public:
    static Click_Shower* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Click_Shower>* Click_Showergd;
};
