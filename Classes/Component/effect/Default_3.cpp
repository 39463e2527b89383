/*
 * Shows normal and use, sets use just outside the tool, then saves the origins.
 */
#include "Default_3.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_3* Default_3::createRuntime() { return makeRuntime<Default_3>(); }

void Default_3::execute(Tool* tool, bool) {
    engine::Sprite* use = tool->getUseSprite();
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    use->setVisible(true);
    const engine::Size& size = use->getContentSize();
    const engine::Vec2& anchor = use->getAnchorPoint();
    // setPosition places the anchor point: with a tool 100 wide, a use sprite of 40 by 60 and
    // anchor (0.5, 0.5) this gives (125, 30), so its left edge is at 105.
    use->setPosition(engine::Vec2(tool->getContentSize().width + size.width * anchor.x + 5, size.height * anchor.y));
    tool->saveOriginPos();
}
