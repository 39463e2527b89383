/*
 * Takes the lock, shows both sprites and hands the hop to runLocked.
 */
#include "ClickShadow_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

ClickShadow_3* ClickShadow_3::createRuntime() { return makeRuntime<ClickShadow_3>(); }

void ClickShadow_3::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    engine::Sprite* normal = tool->getNormalSprite();
    normal->setOpacity(255);
    EffectShapes::show(normal, true, tool->getSelectSprite(), true);
    // Two hops of 30 points, 0.25 s each; this effect adds no step of its own after landing.
    EffectShapes::runLocked(tool, tool->getSelectSprite(), engine::JumpTo::create(0.5f, tool->getOriginUse(), 30.f, 2),
                            nullptr);
}
