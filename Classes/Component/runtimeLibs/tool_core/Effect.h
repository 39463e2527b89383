#pragma once
#include "ClassBootLoader.h"
#include "engine/base/Ref.h"

class Tool;

// Base of the presentation effects the tool tables name for the five phases of a tool (rest,
// pick-up, use, click, return). The tool manager creates a fresh one by class name for each run.
class Effect : public engine::Ref {
public:
    static Effect* createRuntime();
    ~Effect() override = default;

    virtual bool init();
    // fromActive: the press drives the active tool because it hit no tool.
    virtual void execute(Tool* tool, bool fromActive);

    static ClassBootLoader<Effect>* Effectgd;
};
