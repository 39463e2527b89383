/*
 * Runs slower than UsingShadow_7: the glide takes 0.25 s and the resting image is gone shortly
 * after, at 0.3 s.
 */
#include "UsingShadow_9.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

UsingShadow_9* UsingShadow_9::createRuntime() { return makeRuntime<UsingShadow_9>(); }

void UsingShadow_9::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::showAndFade(tool->getNormalSprite(), 0.3f);
    tool->getSelectSprite()->setVisible(false);
    EffectShapes::showAndGlide(tool, 0.25f, -120.f);
}
