/*
 * Keeps one canvas per listed bone and paints them all with the same stroke. dataRefresh builds
 * the parallel lists of names and targets, touchDown makes or prepares the canvases, and touchMove
 * draws on those already recorded. shownCanvas ties the steps together: it compares the record in
 * _canvases with what the bone shows now, since the display may have been swapped in between.
 * Loops stop at paintedPositions, so a name without a target is never indexed into the target
 * list.
 */
#include "Logic_SmearBones.h"

#include "LogicCanvas.h"
#include "LogicTarget.h"
#include "StringHelper.h"
#include "ToolBean.h"
#include "engine/base/Log.h"

using engine::Vec2;

Logic_SmearBones* Logic_SmearBones::createRuntime() { return makeRuntime<Logic_SmearBones>(); }

bool Logic_SmearBones::init() {
    _drawSelfAtBegin = true;
    return OperateLogic::init();
}

void Logic_SmearBones::setShouldDrawSelfAtBegin(bool) { _drawSelfAtBegin = false; }

void Logic_SmearBones::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    // Made afresh: appending to what the last refresh listed would paint every bone twice.
    _boneNames.clear();
    _targetPaths.clear();
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    if (!StringHelper::splitWithForm(_data->boneName, _boneNames) && !_data->targetPath.empty())
        _boneNames.push_back(_data->boneName);
    // With three bones and one plain path, the list becomes three copies of that path, so reading
    // by position still works.
    if (!StringHelper::splitWithForm(_data->targetPath, _targetPaths) && !_data->targetPath.empty()) {
        // One plain path is every bone's target.
        _targetPaths.assign(std::max<size_t>(_boneNames.size(), 1), _data->targetPath);
    }
    // Three names with two targets: the third is reported here and then skipped by
    // paintedPositions.
    for (size_t i = _targetPaths.size(); i < _boneNames.size(); ++i)
        ENGINE_LOG(Warn, "logic", "Logic_SmearBones: no target path for bone %s, it is not painted",
                   _boneNames[i].c_str());
}

SmearBone* Logic_SmearBones::getCanvas(const std::string& boneName) const {
    auto it = _canvases.find(boneName);
    return it == _canvases.end() ? nullptr : it->second.get();
}

// The position must be below _targetPaths.size(); callers get it from paintedPositions.
void Logic_SmearBones::prepare(SmearBone* canvas, size_t position) {
    canvas->setTarget(_targetPaths[position]);
    canvas->setPaint(_data->brushPath, SmearNode::PAINT);
    addResult(canvas);
}

// Brings the record in line with the bone. If both agree, or both are null, nothing changes; if
// the bone shows no canvas, the record is dropped; if it shows another canvas, that one replaces
// the record and is prepared.
SmearBone* Logic_SmearBones::shownCanvas(size_t position) {
    const std::string& name = _boneNames[position];
    SmearBone* shown = LogicCanvas::shownOn<SmearBone>(_armature, name);
    auto it = _canvases.find(name);
    SmearBone* recorded = it == _canvases.end() ? nullptr : it->second.get();
    if (shown == recorded) return shown;
    if (!shown) {
        // The iterator is valid here: shown is null and differs from recorded, so an entry was
        // found.
        _canvases.erase(it);
        return nullptr;
    }
    _canvases[name] = shown;
    prepare(shown, position);
    return shown;
}

void Logic_SmearBones::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    for (size_t i = 0, n = paintedPositions(); i < n; ++i) {
        const std::string& name = _boneNames[i];
        // Read before shownCanvas, which may replace the record; the comparison below then tells
        // whether the canvas has already been prepared.
        SmearBone* before = getCanvas(name);
        if (SmearBone* canvas = shownCanvas(i)) {
            // A canvas taken afresh was prepared on the way.
            if (canvas == before) prepare(canvas, i);
            continue;
        }
        engine::Bone* bone = LogicTarget::findBone(_armature, name, false, name);
        // A missing bone leaves no record, so the next press looks for it again.
        if (!bone) continue;
        SmearBone* made = SmearBone::createWithBone(bone, _targetPaths[i], _data->brushPath);
        if (!made) continue;
        if (_drawSelfAtBegin) made->drawSelf();
        made->antiAliasing();
        // It joins the results at a later press.
        _canvases[name] = made;
    }
}

void Logic_SmearBones::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Every other move runs the list backwards: the canvas drawn last is drawn first the next
    // time, so a move changes the render target once less (each change flushes the GPU's work).
    const size_t n = paintedPositions();
    // With three canvases the order is 0, 1, 2 and then 2, 1, 0. The unsigned counter may wrap,
    // since its largest value is odd and is followed by 0.
    const bool backwards = (_moves++ & 1u) != 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = backwards ? n - 1 - k : k;
        // Bones without a record are skipped, so a move doesn't take over a canvas that no press
        // has recorded.
        if (_canvases.count(_boneNames[i]) == 0) continue;
        if (SmearBone* canvas = shownCanvas(i)) canvas->draw(previous, current);
    }
}

void Logic_SmearBones::clearResults() {
    std::vector<SmearBone*> fading;
    for (size_t i = 0, n = paintedPositions(); i < n; ++i) {
        if (_canvases.count(_boneNames[i]) == 0) continue;
        if (SmearBone* canvas = shownCanvas(i)) fading.push_back(canvas);
    }
    // Cleared after the loop because shownCanvas can add a canvas to the results through prepare.
    // The pointers collected stay valid, as _canvases still holds a reference to each.
    _results.clear();
    for (SmearBone* canvas : fading) LogicCanvas::fadeOut(canvas);
}
