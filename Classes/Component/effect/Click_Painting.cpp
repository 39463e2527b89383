/*
 * Leaves the active tool alone; otherwise locks, undims, and then either hops or unlocks.
 */
#include "Click_Painting.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

Click_Painting* Click_Painting::createRuntime() { return makeRuntime<Click_Painting>(); }

void Click_Painting::execute(Tool* tool, bool) {
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stopAndLock(tool);
    tool->getNormalSprite()->setOpacity(255);
    Sprite* use = tool->getUseSprite();
    if (!use->isVisible()) {
        // stopAndLock has already taken the lock and no hop will run to release it, so this exit
        // must free it by hand.
        tool->setActionLock(false);
        return;
    }
    EffectShapes::runLocked(tool, use, JumpTo::create(0.5f, tool->getOriginUse(), 30.f, 2),
                            [](Tool* t) { t->getNormalSprite()->setOpacity(255); });
}
