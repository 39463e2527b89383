/*
 * Runs the flight home and the normal sprite's fade together under the lock, then makes the
 * sprites visible in the end step.
 */
#include "After_Oil.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

After_Oil* After_Oil::createRuntime() { return makeRuntime<After_Oil>(); }

void After_Oil::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    tool->getNormalSprite()->runAction(FadeIn::create(0.3f));
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.3f, 0.3f), [](Tool* t) {
        // Opacity and visibility are independent: a sprite left transparent would stay unseen
        // after setVisible alone, so both are set.
        t->getUseSprite()->setOpacity(255);
        t->getUseSprite()->setVisible(true);
        t->getNormalSprite()->setVisible(true);
        t->getSelectSprite()->setOpacity(255);
        t->getSelectSprite()->setVisible(true);
    });
}
