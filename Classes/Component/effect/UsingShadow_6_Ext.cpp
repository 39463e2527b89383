/*
 * Chooses between a growing glide and a plain turn, depending on whether there is a touch.
 */
#include "UsingShadow_6_Ext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

UsingShadow_6_Ext* UsingShadow_6_Ext::createRuntime() { return makeRuntime<UsingShadow_6_Ext>(); }

void UsingShadow_6_Ext::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.2f));
    Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    Vec2 at;
    if (EffectShapes::touchPoint(tool, at)) {
        // Both parts start together: the glide is given 0.1 s, and the growth goes on until 0.2 s.
        use->runAction(Spawn::create(EffectShapes::glideTurn(tool, 0.1f, 45.f), ScaleTo::create(0.2f, 1.3f)));
    } else {
        use->runAction(RotateTo::create(0.1f, -45.f));
    }
}
