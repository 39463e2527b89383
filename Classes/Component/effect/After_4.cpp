/*
 * Hands an inactive tool to the shared select-sprite return, without a lock.
 */
#include "After_4.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

After_4* After_4::createRuntime() { return makeRuntime<After_4>(); }

void After_4::execute(Tool* tool, bool) {
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stop(tool);
    // False because stop, unlike stopAndLock, takes no lock here.
    ReturnShapes::selectHomeThenNormal(tool, false);
}
