#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Layer;
class Scene;
class Texture2D;
class TransitionScene;
}  // namespace engine
class LoadingScene;

// The loading-flow controller: it runs the loading scene, preloads the next scene's textures
// while the page shows, and every 0.25 s checks four conditions (minimum time, loading complete,
// textures loaded, ad closed); when all hold it replaces the loading scene by the scene its
// stored factory builds. One instance for the whole run, made by the first getInstance().
class SceneManager : public engine::Ref {
public:
    enum RewardCode : int {
        REWARD_CODE_REWARDED = 1,     // watched: the reward is due
        REWARD_CODE_UNAVAILABLE = 2,  // no video ready, or it did not start
        REWARD_CODE_NO_NETWORK = 3,
    };

    using SceneFactory = std::function<engine::Scene*()>;
    using TextureCallback = std::function<void(engine::Texture2D*)>;
    // Loads one texture and reports it (null when it failed) on the engine thread, later.
    using TextureLoader = std::function<void(const std::string& path, const TextureCallback& done)>;

    static constexpr const char* kTimerKey = "SceneManager::timeCheckSchedule";
    static constexpr float kCheckInterval = 0.25f;
    // However an ad behaves, the page leaves this long after it began.
    static constexpr float kDefaultHardCapTime = 30.f;

    static SceneManager* getInstance();

    ~SceneManager() override;

    virtual void pushLoaing(engine::Layer* layer);
    virtual void replaceLoaing(engine::Layer* layer);
    virtual LoadingScene* getLoadingScene(engine::Layer* layer);
    virtual void pushLoaing(engine::Scene* scene);
    virtual void replaceLoaing(engine::Scene* scene, const std::vector<std::string>& files);
    virtual void asynLoadRes(const std::function<void()>& callback);
    virtual engine::Scene* getNextScene();
    virtual void setNextScene(const SceneFactory& factory);
    virtual void setLoadingCloseCall(const std::function<void()>& call);
    virtual void timeCheckSchedule(float dt);
    // A time set above the hard cap is cut to it: that is logged when it is set.
    virtual float getLoadingMaxTime() const { return _loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds);
    virtual float getLoadingMinTime() const { return _loadingMinTime; }
    virtual void setLoadingMinTime(float seconds);
    virtual bool gotoNextScene();
    virtual void checkGotoNext();

    void enterLoading() { _inLoading = true; }
    void exitLoading() { _inLoading = false; }
    bool isInloading() const { return _inLoading; }
    void resLoading() { _loadingComplete = false; }
    void loadingComplete() { _loadingComplete = true; }
    void setAdClose(bool closed) { _adClosed = closed; }
    void setAdsShow() { _adShowing = true; }
    // An expanded ad that has gone (collapsed, failed, clicked, or the game came back).
    void clearAdsShow() { _adShowing = false; }
    void setShowRewardingAds(bool showing) { _rewardedAdShowing = showing; }
    bool isShowRewardingAds() const { return _rewardedAdShowing; }

    bool isTexturesLoaded() const { return _texturesLoaded; }
    bool isLoadingComplete() const { return _loadingComplete; }
    bool isMinTimeReached() const { return _minTimeReached; }
    bool isAdClosed() const { return _adClosed; }
    bool isAdShowing() const { return _adShowing; }

    // A scene change is under way: from the start of a loading page until the scene that
    // follows it has been handed to the director and its transition has ended.
    bool isChangingScene() const;

    // Where the flow goes when it has no scene to go to and popping would end the game.
    void setFallbackScene(const SceneFactory& factory) { _fallbackScene = factory; }
    // The application came back to the foreground: a full-screen ad that covered it is gone.
    void onEnterForeground();
    float getLoadingHardCapTime() const { return _hardCapTime; }
    void setLoadingHardCapTime(float seconds);

    // Texture source of the preloads (the engine's texture cache unless one is set).
    void setTextureLoader(const TextureLoader& loader) { _textureLoader = loader; }
    void loadTexture(const std::string& path, const TextureCallback& done);

    // Forgets any change under way (its timer, factory, flags); for a director that was reset.
    void reset();

    // Transition helpers: a null scene does nothing; with no scene running the scene is run.
    void replaceWithDefaultTransition(engine::Scene* scene);
    void pushWithDefaultTransition(engine::Scene* scene);
    void replaceWithTransition(engine::TransitionScene* transition);
    void pushWithTransition(engine::TransitionScene* transition);
    void popScene();

private:
    SceneManager() = default;
    void startTimer();
    // Pops the scene, or, when it is the only one, replaces it by the fallback scene.
    void leaveWithoutNextScene();
    // Seconds between the start and now, whole seconds of each.
    float elapsedWholeSeconds() const;
    void markRequested();
    void warnIfAboveCap(const char* which, float seconds) const;

    float _loadingMaxTime = 5.f;
    float _loadingMinTime = 3.f;
    SceneFactory _nextScene;
    std::function<void()> _loadingCloseCall;
    std::vector<std::string> _resources;
    bool _texturesLoaded = false;
    bool _loadingComplete = false;
    bool _minTimeReached = false;
    bool _adClosed = false;
    bool _adShowing = false;
    bool _inLoading = false;
    bool _rewardedAdShowing = false;
    double _startTime = 0.0;  // steady clock, seconds

    float _hardCapTime = kDefaultHardCapTime;
    bool _timerRunning = false;
    // Frame of the last scene request made to the director; the change is under way until it applied.
    int64_t _requestFrame = -2;
    // Each preload has its own number: arrivals of an earlier one are ignored.
    uint64_t _preloadGeneration = 0;
    SceneFactory _fallbackScene;
    TextureLoader _textureLoader;
};
