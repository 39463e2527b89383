/*
 * Turns the bean's list of bone names into rectangles at refresh, then tests each move against
 * them and posts the name of the bone that was hit.
 */
#include "MyLogic_3.h"

#include <vector>

#include "LogicEvents.h"
#include "LogicTarget.h"
#include "StringHelper.h"
#include "ToolBean.h"
#include "engine/base/Log.h"

MyLogic_3* MyLogic_3::createRuntime() { return makeRuntime<MyLogic_3>(); }

bool MyLogic_3::init() { return OperateLogic_rect::init(); }

void MyLogic_3::dataRefresh() {
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    std::vector<std::string> names;
    // A list that cannot be split leaves the rectangles already held untouched.
    if (!StringHelper::splitWithForm(_data->boneName, names)) return;
    for (const std::string& name : names) {
        ENGINE_LOGI("bone name = %s", name.c_str());
        engine::Bone* bone = _armature->getBone(name);
        engine::Rect rect;
        // A name already held is not measured again, so its rectangle stays put if the bone moves
        // later. A bone not found now is tried again at the next refresh.
        if (bone && !_namedRects.count(name) && displayRect(_armature.get(), bone, rect)) _namedRects[name] = rect;
    }
}

void MyLogic_3::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // The previous point is tested, so a move that enters a rectangle reports it one move later.
    const std::string name = isInRect(previous);
    if (name != kNoRect) LogicEvents::post(LogicEvents::kDone, _tool, name);
}
