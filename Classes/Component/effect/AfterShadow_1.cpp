/*
 * Takes the lock, runs a fade and a flight side by side, and settles position, opacity and
 * visibility in the flight's end step.
 */
#include "AfterShadow_1.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

AfterShadow_1* AfterShadow_1::createRuntime() { return makeRuntime<AfterShadow_1>(); }

void AfterShadow_1::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    // Runs outside the locked action but lasts the same 0.3 s. It changes opacity only; visibility
    // waits for the end step.
    tool->getNormalSprite()->runAction(FadeIn::create(0.3f));
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.3f, 0.3f), [](Tool* t) {
        t->getUseSprite()->setVisible(false);
        // Positions are set before the sprites are shown, so neither appears out of place.
        t->getNormalSprite()->setPosition(t->getOriginDefault());
        t->getSelectSprite()->setPosition(t->getOriginSelect());
        t->getNormalSprite()->setVisible(true);
        t->getSelectSprite()->setOpacity(255);
        t->getSelectSprite()->setVisible(true);
    });
}
