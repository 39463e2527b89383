#include "UsingEyeMask_1.h"

#include "DefaultEyeMask_1.h"
#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

UsingEyeMask_1* UsingEyeMask_1::createRuntime() { return makeRuntime<UsingEyeMask_1>(); }

void UsingEyeMask_1::execute(Tool* tool, bool) {
    engine::Vec2 at;
    if (!EffectShapes::touchPoint(tool, at)) return;
    // Measured in the tool's own space, so a scrolled or offset bar picks the mask under the
    // finger; the middle itself belongs to the right mask.
    const char* side = at.x < tool->getContentSize().width * 0.5f ? DefaultEyeMask_1::kLeftMask : DefaultEyeMask_1::kRightMask;
    tool->setName(side);
    engine::Node* mask = tool->getChildByName(side);
    if (!mask || mask->getOpacity() == 0) return;  // that mask is on an eye already
    mask->setOpacity(0);
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->setOpacity(255);
    use->setPosition(at);
}
