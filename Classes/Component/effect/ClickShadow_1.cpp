/*
 * Runs two 0.7 s motions side by side, select hopping and normal blinking, then shows both sprites
 * again.
 */
#include "ClickShadow_1.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

ClickShadow_1* ClickShadow_1::createRuntime() { return makeRuntime<ClickShadow_1>(); }

void ClickShadow_1::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* normal = tool->getNormalSprite();
    engine::Sprite* select = tool->getSelectSprite();
    // A pick-up may have left this sprite dimmed, as Before_3 does with 150.
    normal->setOpacity(255);
    EffectShapes::show(normal, true, select, true);
    // The use sprite's saved origin is the target for both motions.
    const engine::Vec2& home = tool->getOriginUse();
    select->runAction(engine::JumpTo::create(0.7f, home, 40.f, 2));
    EffectShapes::runThen(tool, normal, EffectShapes::jumpAndBlink(home, 0.7f),
                          [](Tool* t) { EffectShapes::show(t->getNormalSprite(), true, t->getSelectSprite(), true); });
}
