/*
 * Enters the active state, sends the use sprite on a move with a wiggle, then calls activeLook for
 * the rest.
 */
#include "UsingShadow_10_Ext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

UsingShadow_10_Ext* UsingShadow_10_Ext::createRuntime() { return makeRuntime<UsingShadow_10_Ext>(); }

void UsingShadow_10_Ext::execute(Tool* tool, bool fromActive) {
    if (!EffectShapes::enterActiveToggle(tool, fromActive)) return;
    Sprite* use = tool->getUseSprite();
    // The turns 15 - 30 + 15 add up to 0, so each 0.6 s round ends at its starting angle.
    auto* wiggle =
        Sequence::create(RotateBy::create(0.15f, 15.f), RotateBy::create(0.3f, -30.f), RotateBy::create(0.15f, 15.f));
    use->runAction(Sequence::create(MoveTo::create(0.15f, EffectShapes::windowCentre(tool) + Vec2(200.f, 0.f)),
                                    Repeat::create(wiggle, 2)));
    EffectShapes::activeLook(tool);
}
