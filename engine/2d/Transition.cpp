/*
 * Keeps two scenes alive while one replaces the other. onEnter blocks input, enters the incoming
 * scene and schedules update, which adds up frame time until finish runs the closing callbacks,
 * lets the outgoing scene go and tells the director. _started and _finished make the start and the
 * end happen once. The fade reuses this timing and changes what is drawn: one scene at a time
 * under a coloured layer whose opacity follows progress.
 */
#include "engine/2d/Transition.h"

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
// Sums of float frame times fall short of the duration by an ulp or two.
constexpr float kEndEpsilon = 1e-5f;
}  // namespace

TransitionScene::TransitionScene() = default;
TransitionScene::~TransitionScene() = default;

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    if (t->initWithDuration(duration, scene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || scene == this || !Scene::init()) return false;
    // A negative duration becomes 0, for which progress() is 1 and the first update finishes.
    _duration = std::max(0.f, duration);
    _inScene = scene;
    return true;
}

void TransitionScene::onEnter() {
    RefPtr<Node> keep(this);
    Scene::onEnter();  // the transition's own children
    // Entering again, after the transition has been left, must not restart the hand-over.
    if (_started) return;
    _started = true;
    getEventDispatcher()->setEnabled(false);
    if (!_inScene->isRunning()) _inScene->onEnter();
    if (_outScene) _outScene->onExitTransitionDidStart();
    // A callback above may already have called finish, and then no updates are wanted.
    if (!_finished) scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Left without finishing (the director ended meanwhile): input must not stay blocked.
    if (_started && !_finished) getEventDispatcher()->setEnabled(true);
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    // With a duration of 1, an elapsed time of 0.999995 already counts as the end.
    if (_elapsed + kEndEpsilon >= _duration) {
        _elapsed = _duration;
        finish();
    }
}

void TransitionScene::finish() {
    if (!_started || _finished) return;
    // The callbacks and the director may drop their references to the transition; this one keeps
    // it alive to the end of the method.
    RefPtr<Node> keep(this);
    // Set before the callbacks, so a finish called from one of them returns at once.
    _finished = true;
    _elapsed = _duration;
    unscheduleUpdate();
    getEventDispatcher()->setEnabled(true);
    _inScene->onEnterTransitionDidFinish();
    if (_outScene) {
        // The local reference keeps the scene alive through onExit and cleanup, while getOutScene
        // already returns null.
        RefPtr<Scene> out = _outScene;
        _outScene.reset();
        out->onExit();
        // A scene pushed over stays on the stack for a later pop; anything else is done.
        if (!Director::getInstance()->isSceneStacked(out)) out->cleanup();
    }  // the outgoing scene is released here
    Director::getInstance()->transitionFinished(this);
}

Scene* TransitionScene::shownScene() const { return _inScene; }

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    if (_outScene && !_finished) _outScene->visit(renderer, parentTransform, parentFlags);
    if (_inScene) _inScene->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

// --- fade ----------------------------------------------------------------------------

TransitionFade::TransitionFade() = default;
TransitionFade::~TransitionFade() = default;

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _color = color;
    _layer = LayerColor::create(Color4B(color, 0));
    if (!_layer) return false;
    return true;
}

LayerColor* TransitionFade::getFadeLayer() const { return _layer; }

Scene* TransitionFade::shownScene() const {
    if (_finished) return _inScene;
    return progress() < 0.5f ? _outScene.get() : _inScene.get();
}

void TransitionFade::updateCover() {
    // Rises to opaque over the first half, falls back over the second.
    float p = progress();
    // Progress 0.25 and 0.75 both give 0.5, which becomes opacity 128; at progress 0.5 the layer
    // is opaque and hides the switch of scenes.
    float cover = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
    _layer->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.f, 1.f) * 255.f + 0.5f));
}

void TransitionFade::update(float dt) {
    // The base update may finish the transition, and updateCover still uses its members
    // afterwards.
    RefPtr<Node> keep(this);
    TransitionScene::update(dt);
    updateCover();
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    if (Scene* shown = shownScene()) shown->visit(renderer, parentTransform, parentFlags);
    if (!_finished) _layer->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
