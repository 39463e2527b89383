/*
 * Follows the steps of UsingShadow_11 with a turn to -90, and passes showAndGlide a fourth
 * argument which that effect leaves out.
 */
#include "UsingShadow_12.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_12* UsingShadow_12::createRuntime() { return makeRuntime<UsingShadow_12>(); }

void UsingShadow_12::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    EffectShapes::showAndGlide(tool, 0.15f, -90.f, true);
}
