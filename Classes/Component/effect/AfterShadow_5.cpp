/*
 * Ends the active look through the shared return shape, with the use sprite shown first.
 */
#include "AfterShadow_5.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

AfterShadow_5* AfterShadow_5::createRuntime() { return makeRuntime<AfterShadow_5>(); }

void AfterShadow_5::execute(Tool* tool, bool) {
    // Leaves before the stop, so an active tool's running actions go on.
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stop(tool);
    tool->getUseSprite()->setVisible(true);
    ReturnShapes::leaveActiveLook(tool);
}
