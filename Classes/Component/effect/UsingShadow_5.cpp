/*
 * Places the use sprite at once, with no glide; only the select sprite is animated.
 */
#include "UsingShadow_5.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_5* UsingShadow_5::createRuntime() { return makeRuntime<UsingShadow_5>(); }

void UsingShadow_5::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    engine::Sprite* use = tool->getUseSprite();
    // Making a sprite visible does not undo an earlier fade, so the opacity is reset as well.
    use->setOpacity(255);
    use->setVisible(true);
    engine::Vec2 finger;
    if (EffectShapes::touchPoint(tool, finger)) use->setPosition(finger);
}
