/*
 * Takes the steps of UsingShadow_5 with an enlarged use sprite, which keeps its old position if
 * there is no touch.
 */
#include "UsingShadow_5_Lashes.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

UsingShadow_5_Lashes* UsingShadow_5_Lashes::createRuntime() { return makeRuntime<UsingShadow_5_Lashes>(); }

void UsingShadow_5_Lashes::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    Sprite* use = tool->getUseSprite();
    // An absolute scale, so repeated uses stay at 1.5 instead of growing.
    use->setScale(1.5f);
    use->setOpacity(255);
    use->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    tool->getNormalSprite()->setVisible(true);
    Vec2 at;
    if (EffectShapes::touchPoint(tool, at)) use->setPosition(at);
}
