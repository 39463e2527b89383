#include "Logic_1.h"

#include "LogicCanvas.h"
#include "LogicTarget.h"
#include "SmearBone.h"
#include "ToolBean.h"

using engine::Vec2;

Logic_1* Logic_1::createRuntime() { return makeRuntime<Logic_1>(); }

bool Logic_1::init() { return OperateLogic::init(); }

void Logic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, true);
}

void Logic_1::prepare(SmearBone* canvas) {
    canvas->setTarget(_data->targetPath);
    canvas->setPaint(_data->brushPath, SmearNode::PAINT);
    addResult(canvas);
}

SmearBone* Logic_1::shownCanvas() {
    if (!_data) return nullptr;
    SmearBone* shown = LogicCanvas::shownOn<SmearBone>(_armature, _data->boneName);
    if (shown != _canvas.get()) {
        _canvas = shown;
        if (shown) prepare(shown);
    }
    return shown;
}

void Logic_1::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    if (!_data) return;
    // The held canvas while the bone still shows it, else the canvas it shows now (taken over
    // with its painting).
    if (SmearBone* shown = LogicCanvas::shownOn<SmearBone>(_armature, _data->boneName)) {
        _canvas = shown;
        prepare(shown);
        return;
    }
    _canvas.reset();
    engine::Bone* bone = LogicTarget::findBone(_armature, _data->boneName, false, _data->boneName);
    if (!bone) return;
    // The bone shows its ordinary picture: a canvas filled with the whole target takes its
    // place. It joins the results at the next press.
    _canvas = SmearBone::createWithBone(bone, _data->targetPath, _data->brushPath);
    if (!_canvas) return;
    _canvas->drawSelf();
    _canvas->antiAliasing();
}

void Logic_1::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (SmearBone* canvas = _canvas ? shownCanvas() : nullptr) canvas->draw(previous, current);
}

void Logic_1::clearResults() {
    SmearBone* canvas = _canvas ? shownCanvas() : nullptr;
    _results.clear();
    if (canvas) LogicCanvas::fadeOut(canvas);
}
