/*
 * Centres select and use, saves their origins, then shows all three sprites.
 */
#include "DefaultShadow_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_3* DefaultShadow_3::createRuntime() { return makeRuntime<DefaultShadow_3>(); }

void DefaultShadow_3::execute(Tool* tool, bool) {
    EffectShapes::layOut(tool, tool->getSelectSprite(), engine::Vec2(0.5f, 0.5f));
    EffectShapes::layOut(tool, tool->getUseSprite(), engine::Vec2(0.5f, 0.5f));
    // Saved after both layOut calls, so a hop to the origin ends at the centred place.
    tool->saveOriginPos();
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(true);
}
