/*
 * Keeps one bone covered by a canvas and paints the chosen picture into it. A refresh builds the
 * picture path and calls setUpCanvas; presses and moves then go through shownCanvas, which asks
 * the bone again each time, so a replaced display is noticed. Only the refresh and a press may
 * create a canvas.
 */
#include "Logic_10.h"

#include "LogicCanvas.h"
#include "LogicTarget.h"
#include "SmearBone.h"
#include "ToolBean.h"

using engine::Vec2;

Logic_10* Logic_10::createRuntime() { return makeRuntime<Logic_10>(); }

bool Logic_10::init() { return Logic_MakeUp::init(); }

std::string Logic_10::paintPathFor(const std::string& folder, long index) {
    return "makeup/" + folder + "/" + std::to_string(index) + ".png";
}

void Logic_10::dataRefresh() {
    Logic_MakeUp::dataRefresh();
    if (_data) setUpCanvas(paintPathFor(_data->targetPath, _index));
}

void Logic_10::setUpCanvas(const std::string& paintPath) {
    _canvas.reset();
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    // Without the bone the path of the last successful set-up stays.
    if (!LogicTarget::findBone(_armature, _data->boneName, true, _data->boneName)) return;
    // Must be set before the next call, which builds a new canvas from this path.
    _paintPath = paintPath;
    shownCanvas(true);
}

SmearBone* Logic_10::shownCanvas(bool makeWhenNone) {
    if (!_data) return nullptr;
    if (SmearBone* shown = LogicCanvas::shownOn<SmearBone>(_armature, _data->boneName)) {
        _canvas = shown;
        return shown;
    }
    _canvas.reset();
    if (!makeWhenNone) return nullptr;
    engine::Bone* bone = LogicTarget::findBone(_armature, _data->boneName, false, _data->boneName);
    if (!bone) return nullptr;
    // Empty at first: the picture shows only along the tool's strokes.
    _canvas = SmearBone::createWithBone(bone, _paintPath, _data->brushPath);
    if (_canvas) _canvas->antiAliasing();
    return _canvas.get();
}

void Logic_10::touchDown(const Vec2& point) {
    Logic_MakeUp::touchDown(point);
    // Also without a canvas yet: the picture of the first refresh may have been missing.
    SmearBone* canvas = shownCanvas(true);
    if (!canvas) return;
    // Set at each press, because updateIndex changes only the stored path and leaves the canvas
    // alone.
    canvas->setTarget(_paintPath);
    canvas->setPaintType(SmearNode::PAINT);
    addResult(canvas);
}

void Logic_10::touchMove(const Vec2& previous, const Vec2& current) {
    Logic_MakeUp::touchMove(previous, current);
    if (SmearBone* canvas = _canvas ? shownCanvas(false) : nullptr) canvas->draw(previous, current);
}

void Logic_10::clearResults() {
    // Asked without making one, so clearing never puts a new canvas on the bone.
    SmearBone* canvas = _canvas ? shownCanvas(false) : nullptr;
    _results.clear();
    if (canvas) LogicCanvas::fadeOut(canvas);
}

void Logic_10::updateIndex(long index) {
    Logic_MakeUp::updateIndex(index);
    if (_data) _paintPath = paintPathFor(_data->targetPath, _index);
}
