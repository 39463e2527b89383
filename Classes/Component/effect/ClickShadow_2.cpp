/*
 * Starts two 0.7 s motions together, each sprite aimed at its own saved origin.
 */
#include "ClickShadow_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

ClickShadow_2* ClickShadow_2::createRuntime() { return makeRuntime<ClickShadow_2>(); }

void ClickShadow_2::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    engine::Sprite* use = tool->getUseSprite();
    // Opacity is restored before this check, so a tap with a hidden use sprite still undims the
    // resting image.
    if (!use->isVisible()) return;
    EffectShapes::runThen(tool, use, engine::JumpTo::create(0.7f, tool->getOriginUse(), 40.f, 2),
                          [](Tool* t) { t->getNormalSprite()->setOpacity(255); });
    tool->getSelectSprite()->runAction(EffectShapes::jumpAndBlink(tool->getOriginSelect(), 0.7f));
}
