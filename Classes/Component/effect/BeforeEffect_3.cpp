/*
 * Stops whatever motion is running, swaps the normal sprite for the select sprite, then makes the
 * use sprite hop.
 */
#include "BeforeEffect_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

BeforeEffect_3* BeforeEffect_3::createRuntime() { return makeRuntime<BeforeEffect_3>(); }

void BeforeEffect_3::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    EffectShapes::show(tool->getNormalSprite(), false, tool->getSelectSprite(), true);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    // The zero displacement makes both 30-point hops land where they began, 0.25 s each.
    use->runAction(engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 30.f, 2));
}
