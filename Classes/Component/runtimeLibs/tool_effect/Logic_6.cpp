/*
 * Tests the box of the tool's in-use sprite, not the touch point, against rectangles taken from
 * the bones at refresh. touchMove hides the display of the bone that isInRect names and posts the
 * event. The rectangle stays in the map, so it can match again on the next move.
 */
#include "Logic_6.h"

#include "LogicEvents.h"
#include "LogicNodes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"

Logic_6* Logic_6::createRuntime() { return makeRuntime<Logic_6>(); }

bool Logic_6::init() { return OperateLogic_rect::init(); }

void Logic_6::dataRefresh() {
    OperateLogic::dataRefresh();
    takeRects(&Logic_6::boneRect);
}

// Centres the content size on the bone's world position: 40 x 20 at (100, 50) gives a rectangle
// from (80, 40). Returning true for each bone keeps those without a display in the list.
bool Logic_6::boneRect(engine::Armature* armature, engine::Bone* bone, engine::Rect& rect) {
    const engine::Size size = bone->getContentSize();
    const engine::BaseData* place = bone->getWorldInfo();
    const engine::Vec2 centre = armature->convertToWorldSpace(engine::Vec2(place->x, place->y));
    rect = engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return true;
}

std::string Logic_6::isInRect(const engine::Vec2&) const {
    engine::Sprite* use = _tool ? _tool->getUseSprite() : nullptr;
    if (!use) return kNoRect;
    const engine::Rect box = LogicNodes::worldBox(use);
    for (const auto& [name, rect] : _namedRects) {
        // One name per move: when several rectangles meet the box, the first in the map's order
        // answers.
        if (rect.intersectsRect(box)) return name;
    }
    return kNoRect;
}

void Logic_6::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    engine::Node* display = nullptr;
    if (name == kNoRect || !findBone(name, &display)) return;
    // A bone without a display has nothing to hide, but its event is still posted.
    if (display) display->setOpacity(0);
    LogicEvents::post(LogicEvents::kDone, _tool, name);
}
