/*
 * Turns bones into named hit areas. A refresh fills the map of rectangles through takeRects, with
 * displayRect measuring each bone, and isInRect later answers from that map alone, so a bone that
 * moves after the refresh is still hit at its old place.
 */
#include "OperateLogic_rect.h"

#include "LogicNodes.h"
#include "LogicTarget.h"
#include "ToolBean.h"
#include "engine/editor/Armature.h"

OperateLogic_rect* OperateLogic_rect::createRuntime() { return makeRuntime<OperateLogic_rect>(); }

bool OperateLogic_rect::init() { return OperateLogic::init(); }

void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    takeRects(&OperateLogic_rect::displayRect);
}

void OperateLogic_rect::takeRects(const RectOfBone& rectOf) {
    if (!_data) return;
    // Emptied before the armature is resolved, so a failed lookup leaves no rectangles from the
    // previous one.
    _namedRects.clear();
    _armature = LogicTarget::resolveArmature(_data, false);
    if (!_armature) return;
    for (const auto& [name, bone] : _armature->getBoneDic()) {
        // A text of "arm" takes both "left_arm" and "arm_2"; an empty text is found in every name.
        if (name.find(_data->boneName) == std::string::npos) continue;
        engine::Rect rect;
        if (rectOf(_armature.get(), bone, rect)) _namedRects[name] = rect;
    }
}

bool OperateLogic_rect::displayRect(engine::Armature*, engine::Bone* bone, engine::Rect& rect) {
    engine::Node* display = bone->getDisplayRenderNode();
    if (!display) return false;
    rect = LogicNodes::worldBox(display);
    return true;
}

std::string OperateLogic_rect::isInRect(const engine::Vec2& point) const {
    for (const auto& [name, rect] : _namedRects) {
        if (rect.containsPoint(point)) return name;
    }
    return kNoRect;
}

bool OperateLogic_rect::findBone(const std::string& name, engine::Node** display) const {
    engine::Bone* bone = _armature ? _armature->getBone(name) : nullptr;
    if (!bone) return false;
    *display = bone->getDisplayRenderNode();
    return true;
}
