/*
 * Sends the use sprite home upright under the lock, with no sprite swap afterwards.
 */
#include "After_5.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

After_5* After_5::createRuntime() { return makeRuntime<After_5>(); }

void After_5::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    tool->getNormalSprite()->setOpacity(255);
    // The null end step leaves visibility as it was.
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.5f, 0.3f), nullptr);
}
