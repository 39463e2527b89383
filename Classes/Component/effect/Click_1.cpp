#include "Click_1.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Click_1* Click_1::createRuntime() { return makeRuntime<Click_1>(); }

void Click_1::execute(Tool* tool, bool) { play(tool); }

void Click_1::play(Tool* tool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    engine::Sprite* use = tool->getUseSprite();
    // A hidden use sprite has nowhere to hop from: the tool stays free.
    if (!use->isVisible()) return;
    tool->setActionLock(true);
    EffectShapes::runLocked(tool, use, engine::JumpTo::create(0.5f, tool->getOriginUse(), 30.f, 2), nullptr);
}
