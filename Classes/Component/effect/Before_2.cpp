/*
 * Makes the same two calls as Before_1, written out separately.
 */
#include "Before_2.h"

#include "EffectShapes.h"
#include "Tool.h"

Before_2* Before_2::createRuntime() { return makeRuntime<Before_2>(); }

void Before_2::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::liftAndSway(tool);
}
