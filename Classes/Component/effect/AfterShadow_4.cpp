/*
 * Sends the use sprite home under the lock, with the select sprite's fade beside it and no end
 * step.
 */
#include "AfterShadow_4.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

AfterShadow_4* AfterShadow_4::createRuntime() { return makeRuntime<AfterShadow_4>(); }

void AfterShadow_4::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    tool->getNormalSprite()->setOpacity(255);
    tool->getSelectSprite()->runAction(FadeIn::create(0.3f));
    // The fade is over at 0.3 s and the flight at 0.5 s, so the lock outlasts both.
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.5f, 0.3f), nullptr);
}
