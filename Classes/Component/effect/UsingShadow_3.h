#pragma once
#include "Effect.h"

// In use: the resting image stays as a shadow, the select sprite fades, the use sprite glides to the
// finger while it turns to -45 degrees.
class UsingShadow_3 : public Effect {
public:
    static UsingShadow_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<UsingShadow_3>* UsingShadow_3gd;
};
