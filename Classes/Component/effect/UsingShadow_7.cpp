#include "UsingShadow_7.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_7* UsingShadow_7::createRuntime() { return makeRuntime<UsingShadow_7>(); }

void UsingShadow_7::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* normal = tool->getNormalSprite();
    normal->setVisible(true);
    normal->runAction(engine::FadeOut::create(0.15f));
    tool->getSelectSprite()->setVisible(false);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->runAction(EffectShapes::glideTurn(tool, 0.15f, -45.f));
}
