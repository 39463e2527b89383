#include "UsingShadow_10.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

UsingShadow_10* UsingShadow_10::createRuntime() { return makeRuntime<UsingShadow_10>(); }

void UsingShadow_10::execute(Tool* tool, bool fromActive) { play(tool, fromActive); }

void UsingShadow_10::play(Tool* tool, bool fromActive) {
    if (!EffectShapes::enterActiveToggle(tool, fromActive)) return;
    tool->getUseSprite()->setPosition(EffectShapes::windowCentre(tool));
    EffectShapes::activeLook(tool);
}
