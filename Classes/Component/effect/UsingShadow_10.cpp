/*
 * Puts a tool into a lasting active state and starts separate motions on its sprites; execute only
 * forwards to the static play.
 */
#include "UsingShadow_10.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_10* UsingShadow_10::createRuntime() { return makeRuntime<UsingShadow_10>(); }

void UsingShadow_10::execute(Tool* tool, bool fromActive) { play(tool, fromActive); }

void UsingShadow_10::play(Tool* tool, bool fromActive) {
    // On false the sprites must stay as they are, so this comes before any change.
    if (!EffectShapes::enterActiveToggle(tool, fromActive)) return;
    engine::Sprite* select = tool->getSelectSprite();
    engine::Sprite* use = tool->getUseSprite();
    use->setPosition(EffectShapes::windowCentre(tool));
    select->setVisible(true);
    use->setVisible(true);
    // The sway starts with the rise and outlasts it, until the active state ends.
    select->runAction(engine::Spawn::create(engine::MoveTo::create(0.4f, tool->getOriginSelect() + engine::Vec2(0, 40)),
                                            EffectShapes::swayCall(select, 20.f, 0.5f)));
    // The fade ends at 0.6 s and the sinking at 0.8 s, so the last part of the move is unseen.
    tool->getNormalSprite()->runAction(engine::Spawn::create(
        engine::MoveTo::create(0.8f, tool->getOriginDefault() + engine::Vec2(0, -5)), engine::FadeOut::create(0.6f)));
}
