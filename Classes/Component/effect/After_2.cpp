/*
 * Flies the use sprite home under the lock and swaps the sprites in the end step.
 */
#include "After_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

After_2* After_2::createRuntime() { return makeRuntime<After_2>(); }

void After_2::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    EffectShapes::runLocked(tool, tool->getUseSprite(), MoveTo::create(0.5f, tool->getOriginUse()), [](Tool* t) {
        t->getUseSprite()->setVisible(false);
        t->getNormalSprite()->setVisible(true);
        // Starts only once the flight is over, so the select sprite is fully opaque about 0.65 s
        // after the call.
        t->getSelectSprite()->runAction(FadeIn::create(0.15f));
    });
}
