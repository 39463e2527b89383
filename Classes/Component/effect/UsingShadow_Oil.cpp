/*
 * Shows the use sprite and the resting image together, then starts the glide.
 */
#include "UsingShadow_Oil.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

using namespace engine;

UsingShadow_Oil* UsingShadow_Oil::createRuntime() { return makeRuntime<UsingShadow_Oil>(); }

void UsingShadow_Oil::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    Sprite* use = tool->getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    tool->getNormalSprite()->setVisible(true);
    // No touchPoint check here: the case without a touch is left to glideTurn.
    use->runAction(EffectShapes::glideTurn(tool, 0.15f, 100.f));
}
