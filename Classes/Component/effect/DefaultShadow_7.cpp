/*
 * Shows all three sprites, lays two of them at opposite edges, then saves the origins.
 */
#include "DefaultShadow_7.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_7* DefaultShadow_7::createRuntime() { return makeRuntime<DefaultShadow_7>(); }

void DefaultShadow_7::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(true);
    // The pair is a fraction of the tool's box: y 1 is the top, y 0 the bottom.
    EffectShapes::layOut(tool, tool->getSelectSprite(), engine::Vec2(0.5f, 1.f));
    EffectShapes::layOut(tool, tool->getUseSprite(), engine::Vec2(0.5f, 0.f));
    tool->saveOriginPos();
}
