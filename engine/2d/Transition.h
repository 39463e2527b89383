#pragma once
#include <algorithm>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A scene that hands over from the running scene (outgoing) to another (incoming) over a
// duration. When it starts: the incoming scene's onEnter, then the outgoing scene's
// onExitTransitionDidStart. When it ends: the incoming scene's onEnterTransitionDidFinish, then
// the outgoing scene's onExit, then the outgoing scene is released and the incoming one becomes
// the director's running scene. Touches and keys are not dispatched meanwhile. Children added to
// the transition scene itself enter and exit with it.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    bool isFinished() const { return _finished; }

    // Set by the director just before the transition enters: the scene it replaces (may be null).
    void setOutScene(Scene* scene) { _outScene = scene; }
    // Ends the hand-over now (the director calls it when another scene change arrives first).
    void finish();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionScene();
    ~TransitionScene() override;
    // 0 at the start, 1 at the end.
    float progress() const { return _duration > 0 ? std::min(1.f, _elapsed / _duration) : 1.f; }
    // Which scene is on screen now.
    virtual Scene* shownScene() const;

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _started = false;
    bool _finished = false;
};

// Fades the outgoing scene into a colour (black unless given) over the first half, then the
// colour out to the incoming scene over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override;
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return _color; }
    // The colour cover as it stands (its opacity follows the progress).
    LayerColor* getFadeLayer() const;

    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionFade();
    ~TransitionFade() override;
    Scene* shownScene() const override;
    void updateCover();

    Color3B _color = Color3B::BLACK;
    RefPtr<LayerColor> _layer;
};

}  // namespace engine
