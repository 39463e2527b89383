#include "After_RotateNegative45.h"

#include "EffectShapes.h"
#include "ReturnShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

After_RotateNegative45* After_RotateNegative45::createRuntime() { return makeRuntime<After_RotateNegative45>(); }

void After_RotateNegative45::execute(Tool* tool, bool) {
    // Held for the whole return, as After_6 holds it: its end call frees the lock, so a touch
    // that lands meanwhile must not pick the tool up half-way home.
    EffectShapes::stopAndLock(tool);
    tool->getNormalSprite()->setOpacity(255);
    EffectShapes::runLocked(tool, tool->getUseSprite(), ReturnShapes::useHomeUpright(tool, 0.5f, 0.5f), [](Tool* t) {
        t->getUseSprite()->setVisible(false);
        t->getNormalSprite()->setVisible(true);
    });
}
