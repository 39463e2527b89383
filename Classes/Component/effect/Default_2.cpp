#include "Default_2.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_2* Default_2::createRuntime() { return makeRuntime<Default_2>(); }

void Default_2::execute(Tool* tool, bool) {
    engine::Sprite* use = tool->getUseSprite();
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    use->setVisible(true);
    use->setPosition(engine::Vec2(tool->getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y));
    tool->saveOriginPos();
}
