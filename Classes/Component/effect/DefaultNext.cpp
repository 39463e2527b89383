/*
 * Shows normal without select, saves the origins, then starts the pulse.
 */
#include "DefaultNext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultNext* DefaultNext::createRuntime() { return makeRuntime<DefaultNext>(); }

void DefaultNext::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    tool->saveOriginPos();
    // Has no end of its own; BeforeNext ends it on pick-up.
    EffectShapes::pulse(tool->getNormalSprite(), EffectShapes::kPulseLow, EffectShapes::kPulseFade);
}
