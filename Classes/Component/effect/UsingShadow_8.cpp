/*
 * Takes the steps of UsingShadow_7 with a turn to 67; stop runs first so that it cannot cut the
 * new actions.
 */
#include "UsingShadow_8.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

UsingShadow_8* UsingShadow_8::createRuntime() { return makeRuntime<UsingShadow_8>(); }

void UsingShadow_8::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::showAndFade(tool->getNormalSprite(), 0.15f);
    tool->getSelectSprite()->setVisible(false);
    EffectShapes::showAndGlide(tool, 0.15f, 67.f);
}
