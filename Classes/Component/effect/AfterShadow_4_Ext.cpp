/*
 * Combines the shared flight home with a scaling back to 1 in one locked action, beside a separate
 * fade.
 */
#include "AfterShadow_4_Ext.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

AfterShadow_4_Ext* AfterShadow_4_Ext::createRuntime() { return makeRuntime<AfterShadow_4_Ext>(); }

void AfterShadow_4_Ext::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    tool->getSelectSprite()->runAction(FadeIn::create(0.3f));
    tool->getNormalSprite()->setOpacity(255);
    // The spawned parts end together at 0.2 s; the select sprite's 0.3 s fade runs on for 0.1 s
    // after that.
    EffectShapes::runLocked(tool, tool->getUseSprite(),
                            Spawn::create(ReturnShapes::useHomeUpright(tool, 0.2f, 0.2f), ScaleTo::create(0.2f, 1.f)),
                            nullptr);
}
