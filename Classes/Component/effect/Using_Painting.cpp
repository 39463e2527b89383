/*
 * Shows the normal and use sprites of an inactive tool and starts the use sprite's glide; an
 * active tool returns before anything is stopped.
 */
#include "Using_Painting.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

Using_Painting* Using_Painting::createRuntime() { return makeRuntime<Using_Painting>(); }

void Using_Painting::execute(Tool* tool, bool) {
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getUseSprite()->setVisible(true);
    tool->getUseSprite()->runAction(EffectShapes::glideTurn(tool, 0.15f, -45.f));
}
