/*
 * Drives the frame loop, the scene stack, the wiring of view and renderer, and the matrix stacks.
 * Scene requests edit the stack at once but leave the switch itself to step(), which handles
 * posted work, a pending end, a pending scene, the scheduler, the visit, the render and the swap
 * in that order. The visit fills the renderer's queue before needsDrawing() decides whether that
 * queue is drawn or thrown away. Geometry and touches come in through ViewSink, which the view
 * calls and the director owns.
 */
#include "engine/2d/Director.h"

#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Transition.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/ScreenCapture.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {
const Size kDefaultFrameSize(640.f, 960.f);
constexpr double kDefaultInterval = 1.0 / 60.0;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit-time destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

// The director as its view's sink: geometry and touches in, the view's end out.
class Director::ViewSink : public GLViewSink {
public:
    explicit ViewSink(Director* director) : _director(director) {}
    // Passing the same view again makes setOpenGLView() read its sizes anew and keep the renderer,
    // since the teardown there applies to a different view only.
    void viewGeometryChanged(GLView* view) override {
        if (_director->_openGLView == view) _director->setOpenGLView(view);
    }
    void viewWillEnd(GLView* view) override {
        if (_director->_openGLView == view) _director->setOpenGLView(nullptr);
    }
    void viewTouches(GLView* view, TouchPhase phase, const std::vector<TouchPoint>& points) override {
        _director->redrawNextFrame();
        TouchInput* input = _director->_touchInput.get();
        input->setMultipleTouchEnabled(view->isMultipleTouchEnabled());
        std::vector<TouchInput::Point> converted;
        converted.reserve(points.size());
        for (const TouchPoint& p : points) converted.push_back(TouchInput::Point{p.id, p.location, p.viewLocation});
        switch (phase) {
            case TouchPhase::Began: input->touchesBegan(converted); break;
            case TouchPhase::Moved: input->touchesMoved(converted); break;
            case TouchPhase::Ended: input->touchesEnded(converted); break;
            case TouchPhase::Cancelled: input->touchesCancelled(converted); break;
        }
    }

private:
    Director* _director;
};

Director::Director()
    : _scheduler(new Scheduler(), adoptRef),
      _actionManager(new ActionManager(), adoptRef),
      _eventDispatcher(new EventDispatcher(), adoptRef),
      _touchInput(std::make_unique<TouchInput>()),
      _viewSink(std::make_unique<ViewSink>(this)) {
    setFrameSize(kDefaultFrameSize);
    ActionManager* actions = _actionManager;
    // Actions advance inside the scheduler's update, so step() does not call the action manager's
    // update itself and a paused director halts both.
    _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, _actionManager,
                               Scheduler::PRIORITY_SYSTEM, false);
    // The application's frame-interval call reaches the director this way (platform sits below).
    Application::setAnimationIntervalHandler([this](double seconds) { setAnimationInterval(seconds); });
}

Director::~Director() {
    Application::setAnimationIntervalHandler(nullptr);
    if (_openGLView && _openGLView->getSink() == _viewSink.get()) _openGLView->setSink(nullptr);
    // _renderer may point at _ownRenderer's object, so it is cleared before that object is
    // destroyed.
    _renderer = nullptr;
    _ownRenderer.reset();
    _scenesStack.clear();
    _runningScene.reset();
    _nextScene.reset();
}

// --- scenes --------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    ENGINE_CHECK(scene, "runWithScene: null scene");
    _purgePending = false;  // the latest request wins over an end asked earlier
    // A stacked scene counts even before its first frame: runWithScene(A) then runWithScene(B)
    // before a step leaves the stack as [B], and A is never entered.
    if (_runningScene || !_scenesStack.empty()) {
        ENGINE_LOGW("runWithScene with a scene already running: replacing it");
        replaceScene(scene);
        return;
    }
    // replaceScene() and pushScene() come here when the stack is empty, so they clear the ended
    // flag too.
    _ended = false;
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    ENGINE_CHECK(scene, "replaceScene: null scene");
    _purgePending = false;  // the latest request wins over an end asked earlier
    if (_scenesStack.empty()) {
        runWithScene(scene);
        return;
    }
    _scenesStack.replace(_scenesStack.size() - 1, scene);
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    ENGINE_CHECK(scene, "pushScene: null scene");
    _purgePending = false;  // the latest request wins over an end asked earlier
    if (_scenesStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The stack grows now, the switch comes later. With M running, pushing A and B in one frame
    // gives [M, A, B] but enters just B; A is first entered if B is popped.
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene() {
    // The last entry is left on the stack, so that purge() can exit it and clean it up.
    if (_scenesStack.size() <= 1) {
        end();
        return;
    }
    _purgePending = false;
    // If the popped scene is the running one, _runningScene still holds it until applyNextScene()
    // finds it off the stack and cleans it up.
    _scenesStack.erase(_scenesStack.size() - 1);
    _nextScene = _scenesStack.back();
}

void Director::end() { _purgePending = true; }

Scene* Director::getRunningScene() const {
    if (TransitionScene* t = getRunningTransition()) return t->getInScene();
    return _runningScene;
}

TransitionScene* Director::getRunningTransition() const {
    auto* t = dynamic_cast<TransitionScene*>(_runningScene.get());
    return t && !t->isFinished() ? t : nullptr;
}

void Director::applyNextScene() {
    // The request is taken and cleared before any scene callback runs, so one made from onExit or
    // onEnter is kept for the next frame instead of being wiped here.
    RefPtr<Scene> next = _nextScene;
    _nextScene.reset();
    // A hand-over still running completes first, so its scenes see their whole life cycle.
    if (TransitionScene* t = getRunningTransition()) t->finish();
    // Read after the finish above, because transitionFinished() puts the incoming scene in
    // _runningScene.
    RefPtr<Scene> prev = _runningScene;
    // A push and a pop within one frame end here: the next scene is the one already running, so it
    // must not exit and enter again.
    if (next.get() == prev.get()) return;
    _runningScene = next;

    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene exits when the transition ends; a fade into the running scene itself
        // has nothing to hand over from.
        transition->setOutScene(prev.get() == transition->getInScene() ? nullptr : prev.get());
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        return;
    }
    if (prev) {
        prev->onExitTransitionDidStart();
        prev->onExit();
        // After a replace the stack went from [A] to [B], so A is cleaned up; after a push it is
        // [A, B], so A only exits.
        if (!_scenesStack.contains(prev)) prev->cleanup();
        prev.reset();  // released after its onExit, before the next scene comes in
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition) {
    if (_runningScene.get() != transition) return;
    // The two assignments below may drop the director's last references to the transition, which
    // is still used afterwards.
    RefPtr<Scene> keep(transition);
    Scene* in = transition->getInScene();
    // The index is negative when a request has already taken the transition's slot. With [T],
    // replaceScene(B) gives [B] and nothing is swapped; pushScene(B) gives [T, B], which becomes
    // [in, B].
    long index = _scenesStack.getIndex(transition);
    if (index >= 0) _scenesStack.replace(static_cast<size_t>(index), in);
    _runningScene = in;
    // Children added to the transition scene itself leave with it.
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
}

void Director::purge() {
    _purgePending = false;
    _nextScene.reset();
    if (TransitionScene* t = getRunningTransition()) t->finish();
    if (RefPtr<Scene> running = _runningScene) {
        // Cleared before the callbacks, so getRunningScene() is already null while the scene
        // exits.
        _runningScene.reset();
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        // Taken off the stack here so that the loop below does not clean it up a second time.
        _scenesStack.eraseObject(running);
    }
    // Scenes pushed under have exited already; the top one goes first.
    Vector<Scene*> stacked = std::move(_scenesStack);
    // Leaves the member empty whatever the move left in it, so cleanup callbacks see no stacked
    // scenes.
    _scenesStack.clear();
    while (!stacked.empty()) {
        stacked.back()->cleanup();
        stacked.erase(stacked.size() - 1);
    }
    _ended = true;
}

// --- geometry ------------------------------------------------------------------------

void Director::setFrameSize(const Size& size) {
    _frameSize = size;
    setViewGeometry(size, Vec2::ZERO, size);
}

void Director::setViewGeometry(const Size& winSize, const Vec2& visibleOrigin, const Size& visibleSize) {
    _winSize = winSize;
    _visibleOrigin = visibleOrigin;
    _visibleSize = visibleSize;
    // The projection depends on the window size, so it is rebuilt; matrices pushed at this moment
    // are lost.
    resetMatrixStacks();
}

void Director::setOpenGLView(GLView* view) {
    if (_openGLView && view != _openGLView && _ownRenderer) {
        // Its buffers belong to the old view's context (still current while a view ends).
        if (_renderer == _ownRenderer.get()) _renderer = nullptr;
        _ownRenderer.reset();
    }
    // The old view is detached only if its sink is still this one; a sink set by someone else
    // stays.
    if (_openGLView && _openGLView != view && _openGLView->getSink() == _viewSink.get()) _openGLView->setSink(nullptr);
    _openGLView = view;
    if (view) {
        view->setSink(_viewSink.get());
        // Must come before setViewGeometry(), because it also sets the window and visible area to
        // the whole frame, which the design geometry then overrides.
        setFrameSize(view->getFrameSize());
        setViewGeometry(view->getDesignResolutionSize(), view->getVisibleOrigin(), view->getVisibleSize());
        if (!_renderer) {
            if (!_ownRenderer) _ownRenderer = std::make_unique<Renderer>();
            _renderer = _ownRenderer.get();
        }
    }
    if (_ownRenderer) _ownRenderer->setGLView(view);
    // A renderer supplied from outside is told separately, also when the view is null; the test
    // keeps the director's own one from being told twice.
    if (_renderer && _renderer != _ownRenderer.get()) _renderer->setGLView(view);
    _redraw = true;
}

void Director::setRenderer(Renderer* renderer) {
    // With null and no renderer of its own yet, this stays null, and step() then just updates
    // transforms until setOpenGLView() makes one.
    _renderer = renderer ? renderer : _ownRenderer.get();
    if (_renderer && _openGLView) _renderer->setGLView(_openGLView);
    _redraw = true;
}

void Director::requestScreenshot(std::function<void(Image*)> done) {
    if (done) _screenshots.push_back(std::move(done));
}

// --- matrix stacks -------------------------------------------------------------------

void Director::resetMatrixStacks() {
    _modelViewStack.assign(1, Mat4::IDENTITY);
    // A zero or negative side becomes 1, since an orthographic matrix divides by its width and
    // height. A 640 by 960 window maps x from 0..640 and y from 0..960 onto -1..1.
    float w = _winSize.width > 0 ? _winSize.width : 1.f, h = _winSize.height > 0 ? _winSize.height : 1.f;
    _projectionStack.assign(1, Mat4::orthographic(0, w, 0, h, -1024.f, 1024.f));
}

void Director::pushMatrix(MatrixStackType type) {
    auto& s = stack(type);
    // The copy keeps the current transform in force; a later load or multiply changes the copy
    // alone, and the pop brings the old one back.
    s.push_back(s.back());
}

void Director::popMatrix(MatrixStackType type) {
    auto& s = stack(type);
    // The other stack calls read back(), which is undefined on an empty vector.
    ENGINE_CHECK(s.size() > 1, "popMatrix: more pops than pushes");
    s.pop_back();
}

void Director::loadIdentityMatrix(MatrixStackType type) { stack(type).back() = Mat4::IDENTITY; }

void Director::loadMatrix(MatrixStackType type, const Mat4& m) { stack(type).back() = m; }

void Director::multiplyMatrix(MatrixStackType type, const Mat4& m) {
    Mat4& top = stack(type).back();
    top = top * m;
}

const Mat4& Director::getMatrix(MatrixStackType type) const { return stack(type).back(); }

size_t Director::getMatrixStackDepth(MatrixStackType type) const { return stack(type).size(); }

// --- frames --------------------------------------------------------------------------

void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values leave the former interval in place. step() does not read it;
    // elapsed time comes in as dt.
    if (seconds > 0) _animationInterval = seconds;
}

// Uses _renderer without a null test, so step() must ask only when it has found a renderer and a
// ready view, and only after the visit has filled the queue. The counters are tested for
// difference, not for growth.
bool Director::needsDrawing(bool changed) {
    // Cheap checks first; comparing the queue with the last frame's comes last.
    return !_skipUnchanged || changed || _redraw || !_screenshots.empty() ||
           Texture2D::getChangeCount() != _textureChanges || _renderer->getRenderPassCount() != _renderPasses ||
           !_renderer->queueMatchesLastFrame();
}

void Director::step(float dt) {
    if (!_animating) return;
    if (dt < 0.f) dt = 0.f;
    _deltaTime = dt;
    // Work that runs by itself (posted work, scene changes, timers, actions) draws its frame;
    // per-frame updates and changes made between frames show in what the visit queues.
    bool changed = EngineThread::drain() > 0;
    // Both requests can be pending only if end() came last, as scene requests cancel an earlier
    // end. So replaceScene(B) then end() purges and drops B, while end() then replaceScene(B) runs
    // B.
    if (_purgePending) {
        purge();
        changed = true;
    }
    if (_nextScene) {
        applyNextScene();
        changed = true;
    }
    if (!_paused) {
        const unsigned long long fires = _scheduler->getFireCount(), steps = _actionManager->getStepCount();
        _scheduler->update(dt);
        changed = changed || _scheduler->getFireCount() != fires || _actionManager->getStepCount() != steps;
    }
    if (getRunningTransition()) changed = true;
    const bool drawing = _renderer && _openGLView && _openGLView->isOpenGLReady();
    if (drawing) {
        // Queued before the visit so that it precedes the scene's draws; in a skipped frame it is
        // discarded with them.
        _renderer->addClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color4F(0, 0, 0, 1));
    }
    if (RefPtr<Scene> scene = _runningScene) {
        // The renderer (when there is one) is handed to every draw; with none, the visit only
        // brings the transforms up to date.
        scene->visit(_renderer, Mat4::IDENTITY, 0);
    }
    const bool draw = drawing && needsDrawing(changed);
    // A renderer without a ready view renders its queue each frame, with no comparison, no swap
    // and no count as a drawn frame.
    if (draw || (_renderer && !drawing)) {
        _renderer->render();
    } else if (_renderer) {
        // Without this the skipped frame's commands would still be queued when the next visit adds
        // its own.
        _renderer->discardQueue();
    }
    if (!_screenshots.empty()) {
        // The list is moved out first, so a callback that asks for another screenshot joins the
        // next frame's list and does not alter the one being looped over.
        auto waiting = std::move(_screenshots);
        _screenshots.clear();
        Image* shot = drawing ? captureScreen(_openGLView) : nullptr;
        for (auto& done : waiting) done(shot);
    }
    if (draw) {
        _openGLView->swapBuffers();
        // These marks move only when a frame is shown, so changes seen while no view is ready
        // still force a draw later. The pass count is read after render(), which keeps this
        // frame's own passes from looking like outside work.
        _redraw = false;
        _textureChanges = Texture2D::getChangeCount();
        _renderPasses = _renderer->getRenderPassCount();
        ++_drawnFrames;
    }
    // Comes last, so objects autoreleased during the frame stay valid through the render and the
    // screenshot callbacks.
    AutoreleasePool::getInstance()->clear();
    ++_totalFrames;
}

void Director::reset() {
    // Runs first so that scenes exit while the scheduler, actions and listeners are still in
    // place; whatever their callbacks leave behind is cleared below. It also sets _ended, hence
    // the next line.
    purge();
    _ended = false;
    _scheduler->unscheduleAll();
    _scheduler->setTimeScale(1.f);
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    EngineThread::clear();
    _paused = false;
    _animating = true;
    _animationInterval = kDefaultInterval;
    _deltaTime = 0.f;
    _totalFrames = 0;
    _drawnFrames = 0;
    _skipUnchanged = true;
    _redraw = true;
    setFrameSize(kDefaultFrameSize);
    // Waiting screenshot callbacks are dropped without being called.
    _screenshots.clear();
    if (_renderer) _renderer->discardQueue();
    if (_openGLView) setOpenGLView(_openGLView);  // its geometry again
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
