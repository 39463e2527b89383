/*
 * Keeps the resting image in view while the select fade and the use sprite's glide, turned to 10,
 * run for 0.15 s each, after earlier actions are stopped.
 */
#include "Using_Blusher.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

Using_Blusher* Using_Blusher::createRuntime() { return makeRuntime<Using_Blusher>(); }

void Using_Blusher::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    tool->getUseSprite()->setVisible(true);
    tool->getUseSprite()->runAction(EffectShapes::glideTurn(tool, 0.15f, 10.f));
}
