#pragma once
#include "Effect.h"

// Rest of the lip gloss: select and use centred, the normal sprite drawn over both.
class DefaultLipGross : public Effect {
public:
    static DefaultLipGross* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultLipGross>* DefaultLipGrossgd;
};
