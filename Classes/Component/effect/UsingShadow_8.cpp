#include "UsingShadow_8.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

UsingShadow_8* UsingShadow_8::createRuntime() { return makeRuntime<UsingShadow_8>(); }

void UsingShadow_8::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    engine::Sprite* normal = tool->getNormalSprite();
    normal->setVisible(true);
    normal->runAction(engine::FadeOut::create(0.15f));
    tool->getSelectSprite()->setVisible(false);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->runAction(EffectShapes::glideTurn(tool, 0.15f, 67.f));
}
