/*
 * Erases along the tool's path on several bones at once. Names wait in _pending until their bone
 * shows a canvas, then the canvas moves to _scribbles with its bone's name at the same position in
 * _scribbleBones. When a bone changes its display, the name goes back to _pending, so each press,
 * and a move that lost a canvas, can pick up the replacement.
 */
#include "Logic_11.h"

#include <algorithm>

#include "LogicCanvas.h"
#include "LogicEvents.h"
#include "LogicTarget.h"
#include "StringHelper.h"
#include "ToolBean.h"
#include "engine/base/Log.h"
#include "engine/editor/Bone.h"

using engine::Vec2;

Logic_11* Logic_11::createRuntime() { return makeRuntime<Logic_11>(); }

bool Logic_11::init() { return OperateLogic::init(); }

void Logic_11::addPending(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (std::find(_pending.begin(), _pending.end(), name) == _pending.end()) _pending.push_back(name);
}

void Logic_11::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    std::vector<std::string> names;
    if (!StringHelper::splitWithForm(_data->boneName, names)) return;  // a plain name lists nothing
    addPending(names);
    addScibbleNodeByName();
}

void Logic_11::addScibbleNodeByName() {
    // Counting down lets the erase below remove entry i without shifting the entries still to be
    // visited.
    for (size_t i = _pending.size(); i-- > 0;) {
        const std::string name = _pending[i];
        ENGINE_LOG(Debug, "logic", "bone name = %s", name.c_str());
        if (SmearBone* canvas = LogicCanvas::shownOn<SmearBone>(_armature, name)) {
            addScibbleNode(canvas);
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Logic_11::addScibbleNode(SmearBone* canvas) {
    if (!canvas || _scribbles.contains(canvas)) return;
    _scribbles.pushBack(canvas);
    engine::Bone* bone = canvas->getBone();
    // A name is stored even when the canvas has no bone, because the two lists must stay equal in
    // length.
    _scribbleBones.push_back(bone ? bone->getName() : std::string());
}

void Logic_11::dropUnshownScribbles() {
    for (size_t i = _scribbles.size(); i-- > 0;) {
        if (LogicCanvas::isShown(_scribbles.at(i))) continue;
        // Read before the erases below remove it. An empty name has no bone to look up, so it is
        // not queued.
        if (!_scribbleBones[i].empty()) addPending({_scribbleBones[i]});
        _scribbles.erase(i);
        _scribbleBones.erase(_scribbleBones.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Logic_11::eraseWithBeanBrush() {
    if (!_data) return;
    for (SmearBone* canvas : _scribbles) canvas->setPaint(_data->brushPath, SmearNode::ERASE);
}

void Logic_11::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    // The order matters: dropping makes names pending, the next call takes their new canvases, and
    // only then does the brush reach every kept canvas.
    dropUnshownScribbles();
    Logic_11::addScibbleNodeByName();
    eraseWithBeanBrush();
    LogicEvents::postBeanName(LogicEvents::kBegin, _tool, _data);
}

void Logic_11::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Dropping can only shrink the list, so a different size afterwards means at least one canvas
    // was let go.
    const size_t kept = _scribbles.size();
    dropUnshownScribbles();
    if (_scribbles.size() != kept) {
        // A bone shows another canvas since the press: that one is wiped from here on.
        Logic_11::addScibbleNodeByName();
        eraseWithBeanBrush();
    }
    for (SmearBone* canvas : _scribbles) canvas->draw(previous, current);
}

void Logic_11::touchEnd(const Vec2& point) {
    OperateLogic::touchEnd(point);
    LogicEvents::postBeanName(LogicEvents::kDone, _tool, _data);
}
