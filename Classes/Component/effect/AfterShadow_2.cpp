/*
 * Ends the active look through the shared return shape, with the use sprite hidden first.
 */
#include "AfterShadow_2.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

AfterShadow_2* AfterShadow_2::createRuntime() { return makeRuntime<AfterShadow_2>(); }

void AfterShadow_2::execute(Tool* tool, bool) {
    // Tested before the stop, so an active tool's running actions go on.
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stop(tool);
    tool->getUseSprite()->setVisible(false);
    ReturnShapes::leaveActiveLook(tool);
}
