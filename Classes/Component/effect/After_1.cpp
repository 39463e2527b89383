/*
 * Locks the tool, then leaves the whole return to the shared select-sprite shape.
 */
#include "After_1.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

After_1* After_1::createRuntime() { return makeRuntime<After_1>(); }

void After_1::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    // True goes with the lock just taken.
    ReturnShapes::selectHomeThenNormal(tool, true);
}
