#include "DefaultShadow_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultShadow_2* DefaultShadow_2::createRuntime() { return makeRuntime<DefaultShadow_2>(); }

void DefaultShadow_2::execute(Tool* tool, bool) {
    engine::Sprite* use = tool->getUseSprite();
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    use->setVisible(true);
    use->setPosition(engine::Vec2(tool->getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y));
    EffectShapes::coverWith(tool->getSelectSprite(), use);
    tool->saveOriginPos();
}
