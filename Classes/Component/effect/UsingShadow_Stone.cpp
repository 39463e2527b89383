/*
 * Shows the use sprite beside the resting image and starts no action itself.
 */
#include "UsingShadow_Stone.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

UsingShadow_Stone* UsingShadow_Stone::createRuntime() { return makeRuntime<UsingShadow_Stone>(); }

void UsingShadow_Stone::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    Sprite* use = tool->getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    tool->getNormalSprite()->setVisible(true);
    Vec2 at;
    // Without a touch the sprite keeps its earlier position.
    if (EffectShapes::touchPoint(tool, at)) use->setPosition(at);
}
