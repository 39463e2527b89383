/*
 * Stops the tool's motion on every pick-up, but dims only when fromActive is false.
 */
#include "Before_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Before_3* Before_3::createRuntime() { return makeRuntime<Before_3>(); }

void Before_3::execute(Tool* tool, bool fromActive) {
    EffectShapes::stop(tool);
    if (!fromActive) tool->getNormalSprite()->setOpacity(150);
}
