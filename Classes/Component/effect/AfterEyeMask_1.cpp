/*
 * Drops and fades the use sprite while a child of the tool is faded in, then puts the now
 * transparent sprite back at its origin.
 */
#include "AfterEyeMask_1.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

AfterEyeMask_1* AfterEyeMask_1::createRuntime() { return makeRuntime<AfterEyeMask_1>(); }

void AfterEyeMask_1::execute(Tool* tool, bool) {
    engine::Sprite* use = tool->getUseSprite();
    if (use->getOpacity() == 0) return;  // nothing carried: the mask is on an eye, or at rest
    // The child carries the tool's own name; without one, the drop below still runs.
    if (engine::Node* mask = tool->getChildByName(tool->getName()))
        mask->runAction(engine::Sequence::create(engine::Show::create(), engine::FadeIn::create(0.35f)));
    // The offset cancels the current height: from y = 240 it moves by -240 and ends at y = 0, x
    // unchanged.
    auto* drop = engine::Spawn::create(engine::MoveBy::create(0.35f, engine::Vec2(0, -use->getPositionY())),
                                       engine::FadeOut::create(0.35f));
    ENGINE_LOGD("use sprite pos is %f", use->getPositionX());
    EffectShapes::runThen(tool, use, drop, [](Tool* t) { t->getUseSprite()->setPosition(t->getOriginUse()); });
}
