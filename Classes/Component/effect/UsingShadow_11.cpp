/*
 * Stops earlier actions first, then starts the select fade and the glide together, so the stop
 * cannot cut off the new ones.
 */
#include "UsingShadow_11.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_11* UsingShadow_11::createRuntime() { return makeRuntime<UsingShadow_11>(); }

void UsingShadow_11::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    EffectShapes::showAndGlide(tool, 0.15f, -22.f);
}
