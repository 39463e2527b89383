/*
 * Gives the select fade 0.3 s, twice the 0.15 s of the glide, so the select sprite is still fading
 * when the glide ends.
 */
#include "UsingShadow_6.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_6* UsingShadow_6::createRuntime() { return makeRuntime<UsingShadow_6>(); }

void UsingShadow_6::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.3f));
    EffectShapes::showAndGlide(tool, 0.15f, 45.f);
}
