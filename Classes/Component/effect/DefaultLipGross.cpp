/*
 * Shows all three sprites, centres two of them, saves the origins, then sets the draw order.
 */
#include "DefaultLipGross.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultLipGross* DefaultLipGross::createRuntime() { return makeRuntime<DefaultLipGross>(); }

void DefaultLipGross::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(true);
    EffectShapes::layOut(tool, tool->getSelectSprite(), engine::Vec2(0.5f, 0.5f));
    EffectShapes::layOut(tool, tool->getUseSprite(), engine::Vec2(0.5f, 0.5f));
    // Follows both layOut calls, because tap effects hop back to the saved origins.
    tool->saveOriginPos();
    // The normal sprite over the other two.
    tool->getSelectSprite()->setLocalZOrder(5);
    // A higher z is drawn later: select 5, use 10, normal 15.
    tool->getUseSprite()->setLocalZOrder(10);
    tool->getNormalSprite()->setLocalZOrder(15);
}
