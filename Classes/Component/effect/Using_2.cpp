/*
 * Brings the resting image back and hides the select sprite while the use sprite travels.
 */
#include "Using_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Using_2* Using_2::createRuntime() { return makeRuntime<Using_2>(); }

// No stop: what the pick-up started keeps running.
void Using_2::execute(Tool* tool, bool) {
    engine::Sprite* normal = tool->getNormalSprite();
    // Showing the image would not undo a finished fade.
    normal->setOpacity(255);
    EffectShapes::show(normal, true, tool->getSelectSprite(), false);
    tool->moveUseToTouchPos(true);
    tool->getUseSprite()->setVisible(true);
}
