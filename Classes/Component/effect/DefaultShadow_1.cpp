/*
 * Shows normal and select together and saves the origins, setting no position itself.
 */
#include "DefaultShadow_1.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_1* DefaultShadow_1::createRuntime() { return makeRuntime<DefaultShadow_1>(); }

void DefaultShadow_1::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->saveOriginPos();
}
