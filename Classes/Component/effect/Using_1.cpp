/*
 * Hides the other two sprites at once and leaves the way to the finger to the tool's
 * moveUseToTouchPos.
 */
#include "Using_1.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Using_1* Using_1::createRuntime() { return makeRuntime<Using_1>(); }

void Using_1::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::show(tool->getNormalSprite(), false, tool->getSelectSprite(), false);
    tool->getUseSprite()->setVisible(true);
    tool->moveUseToTouchPos(true);
}
