/*
 * Restores both sprites to full opacity, shows only the normal one and restarts its pulse.
 */
#include "AfterNext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

AfterNext* AfterNext::createRuntime() { return makeRuntime<AfterNext>(); }

void AfterNext::execute(Tool* tool, bool) {
    // Stopped before the opacities are set, so an interrupted pulse cannot overwrite them.
    EffectShapes::stop(tool);
    Sprite* normal = tool->getNormalSprite();
    normal->setOpacity(255);
    tool->getSelectSprite()->setOpacity(255);
    EffectShapes::show(normal, true, tool->getSelectSprite(), false);
    EffectShapes::pulse(normal, EffectShapes::kPulseLow, EffectShapes::kPulseFade);
}
