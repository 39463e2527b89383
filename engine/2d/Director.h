#pragma once
#include <cstdint>

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Image;
class Renderer;
class Scene;
class Scheduler;
class TouchInput;
class TransitionScene;

enum class MatrixStackType { MODELVIEW, PROJECTION };

// Runs the frames and the scene stack. One instance for the process; it owns the scheduler, the
// action manager (updated by the scheduler at system priority) and the event dispatcher.
//
// Scene changes (run, replace, push, pop, end) are requests: they take effect at the start of
// the next frame, so they are safe from inside any callback of the running scene. The director
// retains the scenes on its stack and the running scene; an outgoing scene is cleaned up when it
// is no longer on the stack, and released after its onExit.
class Director : public Ref {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- scenes -----------------------------------------------------------------------
    // The first scene; with a scene already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The running scene stays on the stack (exited, not cleaned up) under the new one.
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    // Exits and cleans up every scene at the start of the next frame; isEnded() then holds
    // until a scene is run again. A scene request made after end() in the same frame cancels it.
    void end();
    bool isEnded() const { return _ended; }

    // During a transition this is the incoming scene.
    Scene* getRunningScene() const;
    // The transition scene while one runs, else null.
    TransitionScene* getRunningTransition() const;
    size_t getSceneStackSize() const { return _scenesStack.size(); }
    bool isSceneStacked(Scene* scene) const { return _scenesStack.contains(scene); }

    // --- geometry ---------------------------------------------------------------------
    // Frame size in pixels. Until a GL view sets a design resolution, the window and the
    // visible area are the frame.
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return _frameSize; }
    // Hook for the GL view: the design-resolution window and its visible part.
    void setViewGeometry(const Size& winSize, const Vec2& visibleOrigin, const Size& visibleSize);
    const Size& getWinSize() const { return _winSize; }
    const Size& getVisibleSize() const { return _visibleSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }

    // May be null (tests, headless runs): visit then only updates transforms. Setting a view
    // takes its frame size and design geometry (again whenever its design resolution changes)
    // and, when no renderer was given, gives the director a renderer of its own on that view.
    // Not retained: a view leaving takes itself out.
    // The director becomes the view's sink: its geometry, touches and end reach the director.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }
    // Where the view's touches arrive (world coordinates); tests may feed it directly.
    TouchInput* getTouchInput() const { return _touchInput.get(); }
    // Not owned; null goes back to the director's own renderer (if it has made one).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }

    // The next frame's picture, taken after it is drawn and before it is shown (null when there
    // is no view to read).
    void requestScreenshot(std::function<void(Image*)> done);

    // --- matrix stacks ------------------------------------------------------------------
    // Each visit pushes the node's world transform on the model-view stack while its own draw
    // and its children run. The projection defaults to an orthographic view of the window.
    // Popping never removes the bottom entry.
    void pushMatrix(MatrixStackType type);
    void popMatrix(MatrixStackType type);
    void loadIdentityMatrix(MatrixStackType type);
    void loadMatrix(MatrixStackType type, const Mat4& m);
    void multiplyMatrix(MatrixStackType type, const Mat4& m);
    const Mat4& getMatrix(MatrixStackType type) const;
    size_t getMatrixStackDepth(MatrixStackType type) const;

    // --- frames -----------------------------------------------------------------------
    // While paused no timer, update or action runs; scenes are still visited and scene
    // changes still apply.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // While stopped, step() runs no frame at all.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }

    // One frame: drain the engine-thread queue, apply a pending scene change, update the
    // scheduler (unless paused), visit the running scene; with a view: clear the screen before
    // the visit, render after it, take requested screenshots and swap; then drain the
    // autorelease pool.
    //
    // A frame that cannot differ from the last one drawn is neither drawn nor swapped (the
    // screen keeps its picture; timers, updates and the visit still run). A frame is drawn when
    // it is the first on a view (or after a geometry or renderer change), after
    // redrawNextFrame(), when a touch came in, engine-thread work ran, a scene change or a
    // transition ran, a timer fired, an action stepped, a texture changed, something was
    // rendered outside the frame, a screenshot is waiting, or what the visit queued differs from
    // what the last drawn frame drew (see Renderer::queueMatchesLastFrame).
    void step(float dt);
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Frames drawn and shown since the last reset (getTotalFrames counts skipped ones too).
    uint64_t getDrawnFrames() const { return _drawnFrames; }
    // For whoever changes the screen in a way the director cannot see (a window uncovered,
    // input it does not dispatch itself): the next frame is drawn.
    void redrawNextFrame() { _redraw = true; }
    // Off: every frame is drawn (on by default).
    void setSkipUnchangedFrames(bool skip) { _skipUnchanged = skip; }
    bool isSkippingUnchangedFrames() const { return _skipUnchanged; }

    // Tests: ends everything at once and starts clean (no scenes, no timers, actions or
    // listeners, not paused, animating, default interval and frame size, empty queues).
    void reset();

    // Called by a transition when it is done: its incoming scene becomes the running scene.
    void transitionFinished(TransitionScene* transition);

private:
    Director();
    ~Director() override;
    void applyNextScene();
    void purge();

    class ViewSink;

    RefPtr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    RefPtr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<TouchInput> _touchInput;
    std::unique_ptr<ViewSink> _viewSink;

    Vector<Scene*> _scenesStack;
    RefPtr<Scene> _runningScene;  // may be a transition scene
    RefPtr<Scene> _nextScene;
    bool _purgePending = false;
    bool _ended = false;

    std::vector<Mat4>& stack(MatrixStackType type) {
        return type == MatrixStackType::MODELVIEW ? _modelViewStack : _projectionStack;
    }
    const std::vector<Mat4>& stack(MatrixStackType type) const {
        return type == MatrixStackType::MODELVIEW ? _modelViewStack : _projectionStack;
    }
    void resetMatrixStacks();

    std::vector<Mat4> _modelViewStack{Mat4::IDENTITY};
    std::vector<Mat4> _projectionStack{Mat4::IDENTITY};

    Size _frameSize;
    Size _winSize;
    Size _visibleSize;
    Vec2 _visibleOrigin;
    GLView* _openGLView = nullptr;
    Renderer* _renderer = nullptr;
    std::unique_ptr<Renderer> _ownRenderer;
    std::vector<std::function<void(Image*)>> _screenshots;

    bool _paused = false;
    bool _animating = true;
    double _animationInterval = 1.0 / 60.0;
    float _deltaTime = 0.f;
    uint64_t _totalFrames = 0;
    // Frame skipping: what was counted when the last frame was drawn.
    bool needsDrawing(bool changed);
    bool _skipUnchanged = true;
    bool _redraw = true;
    uint64_t _drawnFrames = 0;
    unsigned long long _textureChanges = 0;
    unsigned long long _renderPasses = 0;
};

}  // namespace engine
