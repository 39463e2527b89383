/*
 * Lets strokes paint a clipped canvas that hangs on one bone of the armature. A refresh resolves
 * the armature and the bone and puts a canvas up, a touch down makes sure there is one and gives
 * it target and brush, and moves draw on it. These steps go through shownCanvas, which asks the
 * bone what it shows now instead of relying on the held pointer, because the display can be
 * replaced between two touches. The colour-mode flag decides in applyTarget whether the picture or
 * the flat colour is laid down.
 */
#include "Logic_SmearClippingBone.h"

#include "LogicCanvas.h"
#include "LogicTarget.h"
#include "ToolBean.h"

using engine::Vec2;

Logic_SmearClippingBone* Logic_SmearClippingBone::createRuntime() { return makeRuntime<Logic_SmearClippingBone>(); }

bool Logic_SmearClippingBone::init() {
    _colorMode = false;
    return OperateLogic::init();
}

void Logic_SmearClippingBone::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!_data) return;
    _colorMode = false;
    // Dropped before the lookups, so a refresh that stops further down holds no canvas from the
    // previous data.
    _canvas.reset();
    _armature = LogicTarget::resolveArmature(_data, true);
    if (!_armature) return;
    if (!LogicTarget::findBone(_armature, _data->boneName, true, _data->boneName)) return;
    _targetPath = _data->targetPath;
    if (SmearClippingBone* canvas = shownCanvas(true)) canvas->setPaint(_data->brushPath, SmearNode::PAINT);
}

void Logic_SmearClippingBone::applyTarget(SmearClippingBone* canvas) {
    if (!_colorMode) {
        canvas->setTarget(_targetPath);
        // The same picture again after a flat colour: the canvas still lays down the colour.
        canvas->useTargetPicture();
    } else {
        canvas->setTarget(_color);
    }
}

SmearClippingBone* Logic_SmearClippingBone::shownCanvas(bool makeWhenNone) {
    if (!_data) return nullptr;
    SmearClippingBone* shown = LogicCanvas::shownOn<SmearClippingBone>(_armature, _data->boneName);
    if (shown) {
        // A canvas not met before has neither this target nor this brush. The one already held
        // keeps its settings, so a move does not set them again.
        if (shown != _canvas.get()) {
            _canvas = shown;
            applyTarget(shown);
            shown->setPaint(_data->brushPath, SmearNode::PAINT);
        }
        return shown;
    }
    _canvas.reset();
    if (!makeWhenNone) return nullptr;
    engine::Bone* bone = LogicTarget::findBone(_armature, _data->boneName, false, _data->boneName);
    if (!bone) return nullptr;
    _canvas = SmearClippingBone::create(bone, _targetPath, kDefaultStencil);
    if (!_canvas) return nullptr;
    _canvas->antiAliasing();
    _canvas->drawSelf();
    // create already received the picture path, so only a flat colour still has to be applied.
    if (_colorMode) applyTarget(_canvas);
    _canvas->setPaint(_data->brushPath, SmearNode::PAINT);
    return _canvas.get();
}

void Logic_SmearClippingBone::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    // Also without a canvas yet: the refresh may have lacked a picture the scene has set since.
    SmearClippingBone* canvas = shownCanvas(true);
    if (!canvas) return;
    if (!_colorMode) applyTarget(canvas);
    canvas->setPaint(_data->brushPath, SmearNode::PAINT);
    canvas->setPaintType(SmearNode::PAINT);
    addResult(canvas);
}

void Logic_SmearClippingBone::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // A move never creates a canvas: with none held it draws nothing, and one that the bone no
    // longer shows is let go by shownCanvas.
    if (SmearClippingBone* canvas = _canvas ? shownCanvas(false) : nullptr) canvas->draw(previous, current);
}

void Logic_SmearClippingBone::clearResults() {
    SmearClippingBone* canvas = _canvas ? shownCanvas(false) : nullptr;
    _results.clear();
    if (canvas) LogicCanvas::fadeOut(canvas);
}

void Logic_SmearClippingBone::updateIndex(long) {
    if (_canvas && !_colorMode) applyTarget(_canvas);
}

void Logic_SmearClippingBone::setStencil(engine::Sprite* stencil) {
    if (_canvas) _canvas->setStencil(stencil);
}

void Logic_SmearClippingBone::setTarget(const std::string& path) {
    _colorMode = false;
    _targetPath = path;
    if (_canvas) applyTarget(_canvas);
}

void Logic_SmearClippingBone::setTarget(const engine::Color4B& color) {
    _colorMode = true;
    _color = color;
    if (_canvas) applyTarget(_canvas);
}
