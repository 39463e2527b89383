/*
 * Ends the running motion, shows select in place of normal, and dims it.
 */
#include "BeforeNext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

BeforeNext* BeforeNext::createRuntime() { return makeRuntime<BeforeNext>(); }

void BeforeNext::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* select = tool->getSelectSprite();
    EffectShapes::show(tool->getNormalSprite(), false, select, true);
    // 160 of 255 is about 63% opacity.
    select->setOpacity(160);
}
