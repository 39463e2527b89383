/*
 * Erases by timer instead of by touch event: touches only store the latest segment, and
 * schdulePaint draws it at every step. A refresh first puts the full picture back on the bone, a
 * press sets the brush and starts the timer, and the release stops it. The canvas is looked up
 * again at each step, so a display changed in mid-stroke is followed.
 */
#include "Logic_2.h"

#include "LogicCanvas.h"
#include "LogicEvents.h"
#include "LogicTarget.h"
#include "SmearBone.h"
#include "ToolBean.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/editor/Armature.h"
#include "engine/renderer/TextureCache.h"

using engine::Vec2;

Logic_2* Logic_2::createRuntime() { return makeRuntime<Logic_2>(); }

bool Logic_2::init() { return OperateLogic::init(); }

void Logic_2::dataRefresh() {
    setUpParticle(kParticleZOrder);
    if (!_data) return;
    _armature = LogicTarget::resolveArmature(_data, true);
    // Let go before the checks below, so a refresh that finds no armature or bone leaves no old
    // canvas held.
    _canvas.reset();
    if (!_armature) return;
    engine::Bone* bone = LogicTarget::findBone(_armature, _data->boneName, false, _data->boneName);
    if (!bone) return;
    SmearBone* shown = LogicCanvas::displayOf(bone);
    // An empty path counts as not loaded and never reaches the texture cache.
    const bool loaded =
        !_data->targetPath.empty() && engine::TextureCache::getInstance()->addImage(_data->targetPath) != nullptr;
    if (!loaded) {
        // Nothing to show again: an existing canvas is only taken.
        _canvas = shown;
        return;
    }
    if (shown) {
        _canvas = shown;
        // The target must be set before drawSelf, which puts it on the canvas.
        shown->setTarget(_data->targetPath);
        shown->drawSelf();
        shown->setPaint(_data->targetPath, SmearNode::ERASE);
    } else {
        _canvas = SmearBone::createWithBone(bone, _data->targetPath, _data->brushPath);
        if (!_canvas) return;
        _canvas->drawSelf();
    }
    _canvas->antiAliasing();
}

SmearBone* Logic_2::shownCanvas() {
    if (!_data) return nullptr;
    SmearBone* shown = LogicCanvas::shownOn<SmearBone>(_armature, _data->boneName);
    if (shown != _canvas.get()) _canvas = shown;
    return shown;
}

void Logic_2::touchDown(const Vec2& point) {
    OperateLogic::touchDown(point);
    if (SmearBone* canvas = shownCanvas()) {
        canvas->setPaint(_data->brushPath, SmearNode::ERASE);
        canvas->setPaintHardness(kHardness);
        // Both ends start at the press, so a finger that never moves has a segment of length 0 and
        // schdulePaint stamps the point.
        _previous = _current = point;
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        // Removing a timer left by an earlier press first means this press starts with a full
        // interval.
        scheduler->unschedule(static_cast<engine::SEL_SCHEDULE>(&Logic_2::schdulePaint), this);
        scheduler->schedule(static_cast<engine::SEL_SCHEDULE>(&Logic_2::schdulePaint), this, kStepInterval,
                            engine::kRepeatForever, 0.f, false);
    }
    LogicEvents::postBeanName(LogicEvents::kBegin, _tool, _data);
}

void Logic_2::touchMove(const Vec2& previous, const Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (!_canvas) return;
    // Only stored here: a finger resting after a move has the same segment drawn again at each
    // step, 20 times a second.
    _previous = previous;
    _current = current;
}

void Logic_2::schdulePaint(float) {
    // Read before shownCanvas, which replaces _canvas and would hide the change.
    SmearBone* held = _canvas.get();
    SmearBone* canvas = shownCanvas();
    if (!canvas) return;
    if (canvas != held) {
        // The bone shows another canvas since the press: it gets this press's brush.
        canvas->setPaint(_data->brushPath, SmearNode::ERASE);
        canvas->setPaintHardness(kHardness);
    }
    // A segment shorter than a point has no stamps of its own: the finger's point is stamped.
    if (_previous.distance(_current) < 1.f) canvas->draw(_current);
    else canvas->draw(_previous, _current);
}

void Logic_2::touchEnd(const Vec2& point) {
    OperateLogic::touchEnd(point);
    // Stopped even when the press found no canvas and started no timer.
    engine::Director::getInstance()->getScheduler()->unschedule(
        static_cast<engine::SEL_SCHEDULE>(&Logic_2::schdulePaint), this);
    LogicEvents::postBeanName(LogicEvents::kDone, _tool, _data);
}
