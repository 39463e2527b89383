#pragma once
#include "Effect.h"

// Use of the painting brush: the brush glides to the finger turned to -45; nothing on the active
// tool.
class Using_Painting : public Effect {
public:
    static Using_Painting* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_Painting>* Using_Paintinggd;
};
