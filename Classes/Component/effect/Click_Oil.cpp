/*
 * Locks the tool, shows normal and select, then makes the use sprite hop.
 */
#include "Click_Oil.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

Click_Oil* Click_Oil::createRuntime() { return makeRuntime<Click_Oil>(); }

void Click_Oil::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    Sprite* normal = tool->getNormalSprite();
    normal->setOpacity(255);
    EffectShapes::show(normal, true, tool->getSelectSprite(), true);
    // Two hops of 40 points, 0.35 s each, with no callback to run afterwards.
    EffectShapes::runLocked(tool, tool->getUseSprite(), JumpTo::create(0.7f, tool->getOriginUse(), 40.f, 2), nullptr);
}
