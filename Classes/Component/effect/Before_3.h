#pragma once
#include "Effect.h"

// Pick-up: dims the normal sprite when the tool itself was touched.
class Before_3 : public Effect {
public:
    static Before_3* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Before_3>* Before_3gd;
};
