/*
 * Reuses Logic_3's capture and hit test but replaces its refresh and bubble rules.
 */
#include "Logic_5_ext.h"

#include "ToolBean.h"
#include "engine/2d/Sprite.h"

Logic_5_ext* Logic_5_ext::createRuntime() { return makeRuntime<Logic_5_ext>(); }

bool Logic_5_ext::init() { return Logic_3::init(); }

void Logic_5_ext::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    if (engine::Sprite* sprite = refreshPicture(false)) readSpritePixels(sprite);
}

void Logic_5_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // Logic_3's touchMove is bypassed: createBubbles isn't virtual there, so it would add a gated
    // bubble of its own.
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous)) createBubbles(previous);
}

void Logic_5_ext::createBubbles(const engine::Vec2& point) { makeBubble(point, -1, randomBubbleScale(), 0.1f); }
