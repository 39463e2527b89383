#include "UsingShadow_9.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_9* UsingShadow_9::createRuntime() { return makeRuntime<UsingShadow_9>(); }

void UsingShadow_9::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* normal = tool->getNormalSprite();
    normal->setVisible(true);
    normal->runAction(engine::FadeOut::create(0.3f));
    tool->getSelectSprite()->setVisible(false);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->runAction(EffectShapes::glideTurn(tool, 0.25f, -120.f));
}
