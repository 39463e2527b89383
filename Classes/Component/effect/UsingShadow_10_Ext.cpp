#include "UsingShadow_10_Ext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

UsingShadow_10_Ext* UsingShadow_10_Ext::createRuntime() { return makeRuntime<UsingShadow_10_Ext>(); }

void UsingShadow_10_Ext::execute(Tool* tool, bool fromActive) {
    if (!EffectShapes::enterActiveToggle(tool, fromActive)) return;
    Sprite* use = tool->getUseSprite();
    Sprite* select = tool->getSelectSprite();
    auto* wiggle =
        Sequence::create(RotateBy::create(0.15f, 15.f), RotateBy::create(0.3f, -30.f), RotateBy::create(0.15f, 15.f));
    use->runAction(Sequence::create(MoveTo::create(0.15f, EffectShapes::windowCentre(tool) + Vec2(200.f, 0.f)),
                                    Repeat::create(wiggle, 2)));
    select->setVisible(true);
    use->setVisible(true);
    select->runAction(Spawn::create(MoveTo::create(0.4f, tool->getOriginSelect() + Vec2(0.f, 40.f)),
                                    EffectShapes::swayCall(select, 20.f, 0.5f)));
    tool->getNormalSprite()->runAction(
        Spawn::create(MoveTo::create(0.8f, tool->getOriginDefault() - Vec2(0.f, 5.f)), FadeOut::create(0.6f)));
}
