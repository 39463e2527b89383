/*
 * Locks the tool, swaps normal for select, hops, then swaps back.
 */
#include "Click_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Click_2* Click_2::createRuntime() { return makeRuntime<Click_2>(); }

void Click_2::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    engine::Sprite* select = tool->getSelectSprite();
    engine::Sprite* normal = tool->getNormalSprite();
    normal->setOpacity(255);
    EffectShapes::show(normal, false, select, true);
    // The swap back waits in the callback, so select stays on show for the whole hop and normal
    // returns only afterwards.
    EffectShapes::runLocked(tool, select, engine::JumpTo::create(0.5f, tool->getOriginUse(), 30.f, 2), [](Tool* t) {
        EffectShapes::show(t->getNormalSprite(), true, t->getSelectSprite(), false);
    });
}
