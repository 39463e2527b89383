/*
 * Hides select, places the use sprite, and saves last so the origins hold the new place.
 */
#include "Default_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_2* Default_2::createRuntime() { return makeRuntime<Default_2>(); }

void Default_2::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    EffectShapes::useOnRightEdge(tool);
    tool->saveOriginPos();
}
