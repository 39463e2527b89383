#pragma once
#include "Effect.h"

// Use of the blusher: the select sprite fades out and the brush glides to the finger turned to 10.
class Using_Blusher : public Effect {
public:
    static Using_Blusher* createRuntime();
    void execute(Tool* tool, bool fromActive) override;

    static ClassBootLoader<Using_Blusher>* Using_Blushergd;
};
