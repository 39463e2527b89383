/*
 * Turns and moves the use sprite in one action.
 */
#include "Using_4.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Using_4* Using_4::createRuntime() { return makeRuntime<Using_4>(); }

void Using_4::execute(Tool* tool, bool) {
    // Undoes an earlier fade; the stop then keeps it from going on.
    tool->getNormalSprite()->setOpacity(255);
    EffectShapes::stop(tool);
    tool->getUseSprite()->runAction(EffectShapes::glideTurn(tool, 0.3f, -90.f));
}
