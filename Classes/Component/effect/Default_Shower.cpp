/*
 * Shows normal and select at the tool's centre, with the use sprite hidden.
 */
#include "Default_Shower.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_Shower* Default_Shower::createRuntime() { return makeRuntime<Default_Shower>(); }

void Default_Shower::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(false);
    const engine::Vec2 centre(tool->getContentSize().width * 0.5f, tool->getContentSize().height * 0.5f);
    tool->getNormalSprite()->setPosition(centre);
    tool->getSelectSprite()->setPosition(centre);
    // The use sprite is not moved above, so its saved origin is the place it already had;
    // Click_Shower aims its hop there.
    tool->saveOriginPos();
}
