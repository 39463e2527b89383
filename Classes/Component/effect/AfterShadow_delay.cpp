#include "AfterShadow_delay.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

AfterShadow_delay* AfterShadow_delay::createRuntime() { return makeRuntime<AfterShadow_delay>(); }

void AfterShadow_delay::execute(Tool* tool, bool) {
    if (EffectShapes::isActive(tool)) return;
    EffectShapes::stop(tool);
    auto* home = Spawn::create(MoveTo::create(0.5f, tool->getOriginUse()), ScaleTo::create(0.5f, 1.f));
    EffectShapes::runThen(tool, tool->getUseSprite(), home, [](Tool* t) {
        EffectShapes::show(t->getNormalSprite(), true, t->getSelectSprite(), false);
        if (t->getUseSprite()->isVisible()) return;
        // On the tool's own actions, so it stops with them (and the tool is alive when it runs).
        t->runAction(
            Sequence::create(DelayTime::create(1.5f), CallFunc::create([t] { t->getUseSprite()->setVisible(true); })));
    });
}
