#pragma once
#include "Effect.h"

// Rest: the normal sprite pulses forever, deep and slow, to mark the next tool.
class DefaultNext : public Effect {
public:
    static DefaultNext* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<DefaultNext>* DefaultNextgd;
};
