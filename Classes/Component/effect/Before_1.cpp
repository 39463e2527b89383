/*
 * Stops running motion first, then leaves the whole look to liftAndSway.
 */
#include "Before_1.h"

#include "EffectShapes.h"
#include "Tool.h"

Before_1* Before_1::createRuntime() { return makeRuntime<Before_1>(); }

void Before_1::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::liftAndSway(tool);
}
