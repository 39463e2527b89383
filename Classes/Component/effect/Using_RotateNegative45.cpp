/*
 * Leaves the use sprite as the only one of the tool's three showing, with its angle set directly
 * so that just the move remains.
 */
#include "Using_RotateNegative45.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Using_RotateNegative45* Using_RotateNegative45::createRuntime() { return makeRuntime<Using_RotateNegative45>(); }

void Using_RotateNegative45::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::show(tool->getNormalSprite(), false, tool->getSelectSprite(), false);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->setRotation(-45.f);
    tool->moveUseToTouchPos(true);
}
