#include "DefaultShadow_4.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_4* DefaultShadow_4::createRuntime() { return makeRuntime<DefaultShadow_4>(); }

void DefaultShadow_4::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    engine::Sprite* use = tool->getUseSprite();
    // The use sprite keeps its own anchor point (the finger holds it there); only its place moves.
    const engine::Vec2 anchor = use->getAnchorPoint();
    EffectShapes::coverWith(use, tool->getSelectSprite());
    use->setAnchorPoint(anchor);
    tool->saveOriginPos();
}
