/*
 * Makes the tool's use and select sprites transparent and adds two child sprites drawn from the
 * select sprite's frame.
 */
#include "DefaultEyeMask_1.h"

#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultEyeMask_1* DefaultEyeMask_1::createRuntime() { return makeRuntime<DefaultEyeMask_1>(); }

void DefaultEyeMask_1::execute(Tool* tool, bool) {
    engine::Sprite* select = tool->getSelectSprite();
    // Opacity 0 hides the sprite while leaving its visible flag as it was.
    tool->getUseSprite()->setOpacity(0);
    select->setOpacity(0);
    const engine::Size& box = tool->getContentSize();
    engine::Sprite* left = engine::Sprite::createWithSpriteFrame(select->getSpriteFrame());
    if (!left) return;
    left->setName(kLeftMask);
    left->setPosition(engine::Vec2(box.width * 0.3f, box.height * 0.5f));
    tool->addChild(left, kMaskZOrder);  // a plain child: not in the hit test
    engine::Sprite* right = engine::Sprite::createWithSpriteFrame(left->getSpriteFrame());
    if (right) {
        right->setName(kRightMask);
        // Both masks use one frame, so the right one is mirrored to make a pair.
        right->setFlippedX(true);
        // On a box of 200 by 100 the masks stand at (60, 50) and (140, 50).
        right->setPosition(engine::Vec2(box.width * 0.7f, box.height * 0.5f));
        tool->addChild(right, kMaskZOrder);
    }
    tool->saveOriginPos();
}
