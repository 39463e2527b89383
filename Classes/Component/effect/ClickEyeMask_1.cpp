/*
 * Finds the right mask by the name DefaultEyeMask_1 gave it and makes it hop where it stands.
 */
#include "ClickEyeMask_1.h"

#include "DefaultEyeMask_1.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

ClickEyeMask_1* ClickEyeMask_1::createRuntime() { return makeRuntime<ClickEyeMask_1>(); }

void ClickEyeMask_1::execute(Tool* tool, bool) {
    auto* right = dynamic_cast<engine::Sprite*>(tool->getChildByName(DefaultEyeMask_1::kRightMask));
    // The cast also gives null for a child that is not a Sprite.
    if (!right || !right->isVisible() || right->getOpacity() == 0) return;
    right->runAction(engine::JumpTo::create(0.5f, right->getPosition(), 30.f, 2));
}
