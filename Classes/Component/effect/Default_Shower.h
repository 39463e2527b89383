#pragma once
#include "Effect.h"

// Rest of the shower: normal and select sprites on the tool's centre, the use sprite hidden.
class Default_Shower : public Effect {
public:
    static Default_Shower* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Default_Shower>* Default_Showergd;
};
