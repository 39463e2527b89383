/*
 * Places the use sprite, fits select to it, then saves the origins.
 */
#include "DefaultShadow_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_2* DefaultShadow_2::createRuntime() { return makeRuntime<DefaultShadow_2>(); }

void DefaultShadow_2::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    EffectShapes::useOnRightEdge(tool);
    // Must follow useOnRightEdge, since select takes the place the use sprite has by then.
    EffectShapes::coverWith(tool->getSelectSprite(), tool->getUseSprite());
    tool->saveOriginPos();
}
