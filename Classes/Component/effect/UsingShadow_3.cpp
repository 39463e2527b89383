/*
 * Takes the same steps as UsingShadow_11 with another angle; the select fade and the glide are
 * both given 0.15 s.
 */
#include "UsingShadow_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_3* UsingShadow_3::createRuntime() { return makeRuntime<UsingShadow_3>(); }

void UsingShadow_3::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    EffectShapes::showAndGlide(tool, 0.15f, -45.f);
}
