/*
 * Prepares canvases for erasing as soon as the data arrives. dataRefresh turns the bean's bone
 * text into pending names, and addScibbleNodeByName takes each one off the list once its bone has
 * a canvas.
 */
#include "Logic_Eraser.h"

#include "LogicCanvas.h"
#include "LogicTarget.h"
#include "StringHelper.h"
#include "ToolBean.h"
#include "engine/base/Log.h"

Logic_Eraser* Logic_Eraser::createRuntime() { return makeRuntime<Logic_Eraser>(); }

bool Logic_Eraser::init() { return Logic_11::init(); }

void Logic_Eraser::dataRefresh() {
    // The base's particle only: the names are read by this class's own rule.
    OperateLogic::dataRefresh();
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    std::vector<std::string> names;
    // Text that isn't a list is taken whole as a single name.
    if (!StringHelper::splitWithForm(_data->boneName, names)) names.assign(1, _data->boneName);
    addPending(names);
    addScibbleNodeByName();
}

void Logic_Eraser::addScibbleNodeByName() {
    // Runs from the end because erasing entry i shifts only the entries after it, which have
    // already been visited.
    for (size_t i = _pending.size(); i-- > 0;) {
        // A copy, so the name doesn't depend on the list entry that is erased below.
        const std::string name = _pending[i];
        ENGINE_LOG(Debug, "logic", "bone name = %s", name.c_str());
        engine::Bone* bone = LogicTarget::findBone(_armature, name, false, name);
        if (!bone) continue;
        SmearBone* canvas = LogicCanvas::displayOf(bone);
        if (!canvas) {
            canvas = SmearBone::createWithBone(bone, _data->targetPath, _data->brushPath);
            if (!canvas) continue;  // logged; the name stays pending
            // The picture is laid down first and the brush turned to erasing afterwards, so
            // strokes have something to remove.
            canvas->drawSelf();
            canvas->setPaintType(SmearNode::ERASE);
            canvas->antiAliasing();
        }
        addScibbleNode(canvas);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
