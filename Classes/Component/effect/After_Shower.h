#pragma once
#include "Effect.h"

// Return of the shower: locked, the use sprite flies home and hides (0.5 s) while the normal
// sprite, shown transparent, fades back in after 0.4 s.
class After_Shower : public Effect {
public:
    static After_Shower* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<After_Shower>* After_Showergd;
};
