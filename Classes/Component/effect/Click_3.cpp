/*
 * Stops motion and undims; it starts no action and sets no position itself.
 */
#include "Click_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Click_3* Click_3::createRuntime() { return makeRuntime<Click_3>(); }

void Click_3::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setOpacity(255);
}
