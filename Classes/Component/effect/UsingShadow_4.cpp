/*
 * Fades the resting image over the same 0.3 s in which the use sprite travels to the finger.
 */
#include "UsingShadow_4.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_4* UsingShadow_4::createRuntime() { return makeRuntime<UsingShadow_4>(); }

void UsingShadow_4::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->runAction(engine::FadeOut::create(0.3f));
    tool->getSelectSprite()->setVisible(false);
    engine::Sprite* use = tool->getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    engine::Vec2 finger;
    // Without a touch no move is started, and the use sprite shows where it already stands.
    if (EffectShapes::touchPoint(tool, finger)) use->runAction(engine::MoveTo::create(0.3f, finger));
}
