/*
 * Lays the use sprite at the top, fits select over it, then saves the origins.
 */
#include "DefaultShadow_6.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_6* DefaultShadow_6::createRuntime() { return makeRuntime<DefaultShadow_6>(); }

void DefaultShadow_6::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(true);
    EffectShapes::layOut(tool, tool->getUseSprite(), engine::Vec2(0.5f, 1.f));
    // The use sprite leads and select follows, so layOut has to come first.
    EffectShapes::coverWith(tool->getSelectSprite(), tool->getUseSprite());
    tool->saveOriginPos();
}
