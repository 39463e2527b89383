/*
 * Takes the steps of Using_4 with a turn to -45, so the two differ only in their final angle.
 */
#include "Using_5.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Using_5* Using_5::createRuntime() { return makeRuntime<Using_5>(); }

void Using_5::execute(Tool* tool, bool) {
    tool->getNormalSprite()->setOpacity(255);
    EffectShapes::stop(tool);
    tool->getUseSprite()->runAction(EffectShapes::glideTurn(tool, 0.3f, -45.f));
}
