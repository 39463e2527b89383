/*
 * Flies the use sprite home upright under the lock, then swaps it for the normal sprite.
 */
#include "After_6.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

After_6* After_6::createRuntime() { return makeRuntime<After_6>(); }

void After_6::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    // Made opaque before the flight, so the end step only has to switch visibility.
    tool->getNormalSprite()->setOpacity(255);
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.5f, 0.3f), [](Tool* t) {
        t->getUseSprite()->setVisible(false);
        t->getNormalSprite()->setVisible(true);
    });
}
