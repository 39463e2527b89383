/*
 * Shows normal and use, hides select, centres use, then saves the origins.
 */
#include "Default_4.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_4* Default_4::createRuntime() { return makeRuntime<Default_4>(); }

void Default_4::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    tool->getUseSprite()->setVisible(true);
    EffectShapes::layOut(tool, tool->getUseSprite(), engine::Vec2(0.5f, 0.5f));
    // Comes last so that the saved use origin is the centred one.
    tool->saveOriginPos();
}
