/*
 * Moves the use sprite home with a plain action, taking no lock.
 */
#include "After_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

After_3* After_3::createRuntime() { return makeRuntime<After_3>(); }

void After_3::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    // Run directly on the sprite: no end step follows the flight.
    tool->getUseSprite()->runAction(MoveTo::create(0.5f, tool->getOriginUse()));
}
