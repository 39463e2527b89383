/*
 * Hides both other sprites at once, with no fade, before the 0.3 s glide begins.
 */
#include "Using_6.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Using_6* Using_6::createRuntime() { return makeRuntime<Using_6>(); }

void Using_6::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::show(tool->getNormalSprite(), false, tool->getSelectSprite(), false);
    EffectShapes::showAndGlide(tool, 0.3f, -45.f);
}
