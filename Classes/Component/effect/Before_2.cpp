#include "Before_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

Before_2* Before_2::createRuntime() { return makeRuntime<Before_2>(); }

void Before_2::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* select = tool->getSelectSprite();
    EffectShapes::show(tool->getNormalSprite(), false, select, true);
    tool->getUseSprite()->setVisible(true);
    // Lifts, then sways until a later effect stops the tool.
    select->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getOriginSelect() + engine::Vec2(0, 20)),
                                               EffectShapes::swayCall(select, 15.f, 1.f)));
    tool->moveUseToTouchPos(true);
}
