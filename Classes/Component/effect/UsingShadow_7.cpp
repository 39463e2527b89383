/*
 * Hides the select sprite at once and fades the resting image during the glide, so the use sprite
 * is left alone.
 */
#include "UsingShadow_7.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

UsingShadow_7* UsingShadow_7::createRuntime() { return makeRuntime<UsingShadow_7>(); }

void UsingShadow_7::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::showAndFade(tool->getNormalSprite(), 0.15f);
    tool->getSelectSprite()->setVisible(false);
    EffectShapes::showAndGlide(tool, 0.15f, -45.f);
}
