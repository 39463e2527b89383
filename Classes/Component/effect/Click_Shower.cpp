/*
 * Hides the use sprite and runs two 0.7 s motions together, select hopping under runLocked and
 * normal blinking beside it.
 */
#include "Click_Shower.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

Click_Shower* Click_Shower::createRuntime() { return makeRuntime<Click_Shower>(); }

void Click_Shower::execute(Tool* tool, bool) {
    // Tested before stopAndLock, so the active tool's motion and lock are not disturbed.
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stopAndLock(tool);
    Sprite* normal = tool->getNormalSprite();
    normal->setOpacity(255);
    EffectShapes::show(normal, true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(false);
    EffectShapes::runLocked(tool, tool->getSelectSprite(), JumpTo::create(0.7f, tool->getOriginUse(), 40.f, 2),
                            [](Tool* t) {
                                // Sets the final look once more when the hop is over.
                                EffectShapes::show(t->getNormalSprite(), true, t->getSelectSprite(), true);
                                t->getUseSprite()->setVisible(false);
                            });
    // Started outside runLocked, so the callback is tied to the select sprite's hop and not to
    // this motion.
    normal->runAction(EffectShapes::jumpAndBlink(tool->getOriginUse(), 0.7f));
}
