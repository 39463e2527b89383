/*
 * Enters the active state, then moves the use and select sprites independently of each other.
 */
#include "Using_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Using_3* Using_3::createRuntime() { return makeRuntime<Using_3>(); }

void Using_3::execute(Tool* tool, bool fromActive) {
    // On false not even the glide may start, so the toggle is asked first.
    if (!EffectShapes::enterActiveToggle(tool, fromActive)) return;
    tool->moveUseToTouchPos(true);
    engine::Sprite* select = tool->getSelectSprite();
    EffectShapes::show(tool->getNormalSprite(), false, select, true);
    // A Sequence, so the sway waits for the 0.5 s rise, unlike the Spawn in UsingShadow_10.
    tool->getUseSprite()->setVisible(true);
    // Rises, then sways until the active state ends.
    select->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getOriginSelect() + engine::Vec2(0, 20)),
                                 EffectShapes::swayCall(select, 15.f, 1.f)));
}
