/*
 * Decides when a loading page may leave and where it goes. replaceLoaing or pushLoaing puts the
 * page up and starts a repeating check; the loading scene then calls asynLoadRes, while ad events
 * and the clock move the other flags. Once the minimum time, the loading, the ad and the textures
 * are all settled, checkGotoNext runs the close call or goes to the next scene. Time limits
 * override the flags that do not settle by themselves.
 */
#include "SceneManager.h"

#include <cmath>
#include <memory>

#include "LoadingScene.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Transition.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TextureCache.h"

using engine::Director;

SceneManager* SceneManager::getInstance() {
    static SceneManager* instance = new SceneManager();
    return instance;
}

SceneManager::~SceneManager() = default;

// --- entering the loading page -------------------------------------------------------

LoadingScene* SceneManager::getLoadingScene(engine::Layer* layer) {
    LoadingScene* scene = LoadingScene::create();
    if (scene && layer) scene->addLoadingLayer(layer);
    return scene;
}

void SceneManager::pushLoaing(engine::Layer* layer) {
    LoadingScene* scene = getLoadingScene(layer);
    if (!scene) return;
    pushLoaing(engine::TransitionFade::create(0.5f, scene, engine::Color3B::WHITE));
}

void SceneManager::replaceLoaing(engine::Layer* layer) {
    LoadingScene* scene = getLoadingScene(layer);
    if (!scene) return;
    replaceLoaing(engine::TransitionFade::create(0.5f, scene, engine::Color3B::WHITE), {});
}

void SceneManager::replaceLoaing(engine::Scene* scene, const std::vector<std::string>& files) {
    if (!scene) {
        ENGINE_LOGE("SceneManager::replaceLoaing: no loading scene");
        return;
    }
    // The files are stored here and loaded later, when the loading scene's transition has finished
    // and it calls asynLoadRes. Until then _texturesLoaded stays false, even for an empty list, so
    // the page cannot leave before the preload has begun.
    _resources = files;
    _texturesLoaded = false;
    _minTimeReached = false;
    _adShowing = false;
    setAdClose(false);
    // The loading scene made just now has already marked the loading complete.
    Director::getInstance()->replaceScene(scene);
    // The director applies the replacement on a later frame; the mark lets isChangingScene report
    // the change already now.
    markRequested();
    _startTime = engine::Clock::get()->steadySeconds();
    startTimer();
}

void SceneManager::pushLoaing(engine::Scene* scene) {
    if (!scene) return;
    Director* director = Director::getInstance();
    // A second page is not stacked on a first, nor pushed into a running transition. The call then
    // changes nothing, and a timer already running keeps its start time.
    if (director->getRunningTransition() || dynamic_cast<LoadingScene*>(director->getRunningScene())) return;
    // The resource list and _texturesLoaded are left alone here; asynLoadRes sets the flag from
    // the list once the page has come in.
    _minTimeReached = false;
    _adShowing = false;
    setAdClose(false);
    director->pushScene(scene);
    markRequested();
    _startTime = engine::Clock::get()->steadySeconds();
    startTimer();
}

void SceneManager::startTimer() {
    _timerRunning = true;
    // The target and the key together name this timer, so the unschedule calls must pass the same
    // pair.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { timeCheckSchedule(dt); }, this,
                                                      kCheckInterval, false, kTimerKey);
}

void SceneManager::markRequested() {
    _requestFrame = static_cast<int64_t>(Director::getInstance()->getTotalFrames());
}

// --- preloading ------------------------------------------------------------------------

void SceneManager::loadTexture(const std::string& path, const TextureCallback& done) {
    // A loader set from outside replaces the cache. It must call done once for each path, failures
    // included, or the count in asynLoadRes does not come out.
    if (_textureLoader) {
        _textureLoader(path, done);
        return;
    }
    engine::TextureCache::getInstance()->addImageAsync(path, done);
}

void SceneManager::asynLoadRes(const std::function<void()>& callback) {
    // Read before the swap below empties the list. With nothing to load, the flag is set at once
    // and the callback is not called, since it runs on the last arrival.
    const size_t expected = _resources.size();
    _texturesLoaded = expected == 0;
    const uint64_t generation = ++_preloadGeneration;
    // Shared by the arrival functions, which can run long after this call has returned.
    auto arrived = std::make_shared<size_t>(0);
    // Copied first: a loader that answers at once must not see the list change under it.
    std::vector<std::string> paths;
    paths.swap(_resources);
    for (const std::string& path : paths) {
        loadTexture(path, [this, generation, arrived, expected, callback](engine::Texture2D*) {
            // A later preload has begun: this one's arrivals belong to a page that is gone.
            if (generation != _preloadGeneration) return;
            // A failed load counts as well, because the texture itself is not looked at. With four
            // paths, the first three arrivals return here and the fourth sets the flag.
            if (++*arrived != expected) return;
            _texturesLoaded = true;
            if (callback) callback();
        });
    }
}

// --- the check loop ----------------------------------------------------------------------

void SceneManager::warnIfAboveCap(const char* which, float seconds) const {
    if (seconds <= _hardCapTime) return;
    ENGINE_LOGW("SceneManager: loading %s time %.2f s is above the %.2f s cap; the page leaves at the cap", which,
                double(seconds), double(_hardCapTime));
}

// Logged when the time changes, so a caller that sets it for every change does not repeat it.
void SceneManager::setLoadingMaxTime(float seconds) {
    if (seconds != _loadingMaxTime) warnIfAboveCap("maximum", seconds);
    _loadingMaxTime = seconds;
}

void SceneManager::setLoadingMinTime(float seconds) {
    if (seconds != _loadingMinTime) warnIfAboveCap("minimum", seconds);
    _loadingMinTime = seconds;
}

void SceneManager::setLoadingHardCapTime(float seconds) {
    if (seconds == _hardCapTime) return;
    _hardCapTime = seconds;
    // A lower cap can fall below times that were accepted earlier, so both are checked again.
    warnIfAboveCap("maximum", _loadingMaxTime);
    warnIfAboveCap("minimum", _loadingMinTime);
}

float SceneManager::elapsedWholeSeconds() const {
    const double now = engine::Clock::get()->steadySeconds();
    // Counts the whole seconds the clock has passed, not the exact time. A start at 10.9 s reads 1
    // at 11.0 s and 3 at 13.0 s, so a minimum of 3 can be met after 2.1 s; a start at 10.0 s needs
    // the full 3.
    return static_cast<float>(std::floor(now) - std::floor(_startTime));
}

void SceneManager::timeCheckSchedule(float) {
    const float elapsed = elapsedWholeSeconds();
    if (elapsed >= _loadingMinTime) _minTimeReached = true;
    // A showing ad suspends this limit. Textures are not forced here: a page still waiting for
    // them stays until they arrive or the hard cap is reached.
    if (elapsed >= _loadingMaxTime && !_adShowing) {
        loadingComplete();
        setAdClose(true);
    }
    // The second half keeps the warning for pages that are really stuck; when all four conditions
    // hold, the page leaves by the normal way below.
    if (elapsed >= _hardCapTime && !(_minTimeReached && _loadingComplete && _adClosed && _texturesLoaded)) {
        // An ad that never reports its end, or a texture that never arrives, must not keep the
        // player on this page.
        ENGINE_LOGW("SceneManager: loading page held %.0f s; leaving (ad showing %d, textures %d)", elapsed,
                    _adShowing, _texturesLoaded);
        _adShowing = false;
        _minTimeReached = true;
        _texturesLoaded = true;
        loadingComplete();
        setAdClose(true);
    }
    checkGotoNext();
}

void SceneManager::checkGotoNext() {
    if (!(_minTimeReached && _loadingComplete && _adClosed && _texturesLoaded)) return;
    engine::RefPtr<SceneManager> keep(this);
    if (!_loadingCloseCall) {
        // False means a transition is still running. The timer then goes on and the next tick
        // tries again.
        if (gotoNextScene()) {
            Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
            _timerRunning = false;
        }
        return;
    }
    exitLoading();
    // The timer stops before the call, so a new loading page started inside it keeps the timer it
    // schedules.
    Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    _timerRunning = false;
    // Runs from a copy, so the function stays alive even if it calls reset or sets another close
    // call.
    auto call = _loadingCloseCall;
    call();
    _loadingCloseCall = nullptr;
    _nextScene = nullptr;
}

bool SceneManager::gotoNextScene() {
    Director* director = Director::getInstance();
    // Returns before exitLoading, so a postponed attempt leaves the loading state untouched.
    if (director->getRunningTransition()) return false;
    exitLoading();
    // Another scene is on top, so the next scene is not built; the stack is popped, or the
    // fallback is used if this is the only scene.
    if (!dynamic_cast<LoadingScene*>(director->getRunningScene())) {
        ENGINE_LOGW("当前场景不是LoadingScene类,直接调用popScene弹出");
        leaveWithoutNextScene();
        return true;
    }
    engine::RefPtr<engine::Scene> next = getNextScene();
    if (next) {
        director->replaceScene(next);
        markRequested();
    } else {
        leaveWithoutNextScene();
    }
    // Dropped after use, so a later page without a target of its own does not go to this one
    // again.
    _nextScene = nullptr;
    return true;
}

void SceneManager::leaveWithoutNextScene() {
    Director* director = Director::getInstance();
    // A pushed page has the scene it covered beneath it, and popping returns there. A page that
    // replaced its scene may be alone on the stack and needs the fallback.
    if (director->getSceneStackSize() > 1) {
        director->popScene();
        markRequested();
        return;
    }
    // Popping the only scene would end the game.
    engine::RefPtr<engine::Scene> fallback = _fallbackScene ? _fallbackScene() : nullptr;
    if (!fallback) {
        // gotoNextScene still reports true after this, so the check loop stops and the error is
        // not logged on each tick.
        ENGINE_LOGE("SceneManager: no scene to go to and none to fall back on; the loading page stays");
        return;
    }
    ENGINE_LOGW("SceneManager: no scene to go to; the fallback scene replaces the loading page");
    director->replaceScene(fallback);
    markRequested();
}

// --- state ---------------------------------------------------------------------------------

engine::Scene* SceneManager::getNextScene() { return _nextScene ? _nextScene() : nullptr; }

void SceneManager::setNextScene(const SceneFactory& factory) { _nextScene = factory; }

void SceneManager::setLoadingCloseCall(const std::function<void()>& call) { _loadingCloseCall = call; }

bool SceneManager::isChangingScene() const {
    Director* director = Director::getInstance();
    if (_timerRunning || director->getRunningTransition()) return true;
    // A request is applied at the start of the frame after the one that made it.
    return static_cast<int64_t>(director->getTotalFrames()) <= _requestFrame + 1;
}

void SceneManager::onEnterForeground() {
    // Outside a loading page the flags are left alone. During one, coming back counts as the end
    // of the ad, so the page can leave even if no closing event follows.
    if (!_timerRunning) return;
    if (_adShowing || !_adClosed) ENGINE_LOGI("SceneManager: back in the foreground; the ad is over");
    _adShowing = false;
    _rewardedAdShowing = false;
    setAdClose(true);
}

void SceneManager::reset() {
    Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    _timerRunning = false;
    // With -2 the test in isChangingScene is false even at frame 0, since 0 is greater than -1.
    _requestFrame = -2;
    // Makes textures still on their way count as belonging to an old preload, so they cannot set
    // the flag after the reset. The texture loader itself is kept.
    ++_preloadGeneration;
    _nextScene = nullptr;
    _loadingCloseCall = nullptr;
    _fallbackScene = nullptr;
    _resources.clear();
    _texturesLoaded = _loadingComplete = _minTimeReached = _adClosed = _adShowing = false;
    _inLoading = _rewardedAdShowing = false;
    _loadingMaxTime = 5.f;
    _loadingMinTime = 3.f;
    _hardCapTime = kDefaultHardCapTime;
}

// --- transition helpers ----------------------------------------------------------------------

void SceneManager::replaceWithDefaultTransition(engine::Scene* scene) {
    if (!scene) return;
    // These helpers neither start the timer nor mark a request, so isChangingScene notices them
    // once the director reports the transition as running.
    replaceWithTransition(engine::TransitionFade::create(1.f, scene));
}

void SceneManager::pushWithDefaultTransition(engine::Scene* scene) {
    if (!scene) return;
    pushWithTransition(engine::TransitionFade::create(1.f, scene));
}

void SceneManager::replaceWithTransition(engine::TransitionScene* transition) {
    if (!transition) return;
    Director* director = Director::getInstance();
    // With no scene running there is nothing to replace, so the transition becomes the first
    // scene; pushWithTransition does the same.
    if (director->getRunningScene())
        director->replaceScene(transition);
    else
        director->runWithScene(transition);
}

void SceneManager::pushWithTransition(engine::TransitionScene* transition) {
    if (!transition) return;
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->pushScene(transition);
    else
        director->runWithScene(transition);
}

// Goes straight to the director, without the stack size check that leaveWithoutNextScene makes;
// the caller has to know that a scene lies beneath.
void SceneManager::popScene() { Director::getInstance()->popScene(); }
