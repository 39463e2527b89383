#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../helper/TempAssets.h"
#include "LoadingLayerBase.h"
#include "QVAdsManager.h"
#include "QVAdsManagerJNI.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Transition.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

// Scene changes on a manual clock with frames of 1/64 s (exact in binary, 16 to a check), fake
// target scenes named after their type, an asset tree holding every file the router preloads,
// a texture loader whose arrivals the test fires, and ad
// events sent the way the Java side sends them (posted to the engine thread).
class RouterFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 64.0;

    struct Made {
        SceneEnter::SceneType type;
        double at;
    };
    struct Request {
        std::string path;
        SceneManager::TextureCallback done;
        bool answered = false;
    };

    void SetUp() override {
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::Clock::install(&clock);
        director = engine::Director::getInstance();
        director->reset();
        engine::EngineThread::clear();
        SceneManager* manager = SceneManager::getInstance();
        manager->reset();
        manager->setTextureLoader([this](const std::string& path, const SceneManager::TextureCallback& done) {
            requests.push_back({path, done});
        });
        router = SceneEnter::getInstance();
        static const SceneEnter::SceneCollector registered = router->getSceneCollector();
        realScenes = registered;
        router->setCounter(0);
        router->setCurrentType(SceneEnter::HOME);
        SceneEnter::SceneCollector collector;
        for (int t = 1; t <= 9; ++t) collector[SceneEnter::SceneType(t)] = factoryFor(SceneEnter::SceneType(t));
        router->setSceneCollector(collector);
        // The router preloads only files the asset tree holds: every listed one is there.
        for (int t = 0; t <= 9; ++t)
            for (const std::string& path : router->getPreloadList(SceneEnter::SceneType(t))) assets.write(path, "png");
        router->clearMissingPreloadReports();
        QVAdsManager::getInstance()->setRigPrepared(true);
        start = engine::Scene::create();
        start->setName("start");
        director->runWithScene(start);
        director->step(0);
    }

    void TearDown() override {
        router->setSceneCollector(realScenes);
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        SceneManager::getInstance()->setTextureLoader(nullptr);
        auto* ads = QVAdsManager::getInstance();
        ads->setRigPrepared(false);
        ads->adsLoadedCallback = nullptr;
        ads->adsLoadFailedCallback = nullptr;
        ads->adsClickedCallback = nullptr;
        ads->adsExpandedCallback = nullptr;
        ads->adsCollapsedCallback = nullptr;
        ads->adsRewardedCallback = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        engine::Clock::install(nullptr);
        engine::log::stopCapture();
        engine::log::clearCaptured();
        engine::log::setEcho(true);
    }

    static std::string nameOf(SceneEnter::SceneType type) { return "scene" + std::to_string(int(type)); }

    SceneEnter::SceneFactory factoryFor(SceneEnter::SceneType type) {
        return [this, type]() -> engine::Scene* {
            made.push_back({type, clock.steadySeconds()});
            engine::Scene* scene = engine::Scene::create();
            scene->setName(nameOf(type));
            return engine::TransitionFade::create(1.f, scene);
        };
    }

    // One frame: the clock moves on, scripted events that are due happen, the director steps.
    void frame() {
        clock.advance(kDt);
        for (auto& s : script)
            if (!s.done && s.at <= clock.steadySeconds() + 1e-9) {
                s.done = true;
                s.what();
            }
        director->step(static_cast<float>(kDt));
    }
    void runUntil(double t) {
        while (clock.steadySeconds() < t - 1e-9) frame();
    }
    // Frames until the named scene runs with no transition left (for at most `within` seconds).
    bool runUntilRunning(const std::string& name, double within = 60) {
        const double limit = clock.steadySeconds() + within;
        while (clock.steadySeconds() < limit) {
            engine::Scene* running = director->getRunningScene();
            if (!director->getRunningTransition() && running && running->getName() == name) return true;
            frame();
        }
        return false;
    }
    void at(double t, std::function<void()> what) { script.push_back({t, std::move(what), false}); }
    // Every texture asked for so far arrives (as loaded: the flow does not look at it).
    void answerAll() {
        for (size_t i = 0; i < requests.size(); ++i) answer(i);
    }
    void answer(size_t i) {
        if (i >= requests.size()) {
            ADD_FAILURE() << "texture " << i << " was not asked for";
            return;
        }
        if (requests[i].answered) return;
        requests[i].answered = true;
        requests[i].done(nullptr);
    }
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.path);
        return out;
    }

    struct Scripted {
        double at;
        std::function<void()> what;
        bool done;
    };

    TempAssets assets;  // a fresh user-default store
    engine::ManualClock clock{0.0};
    engine::Director* director = nullptr;
    SceneEnter* router = nullptr;
    SceneEnter::SceneCollector realScenes;  // the router's own factories
    engine::Scene* start = nullptr;
    std::vector<Made> made;
    std::vector<Request> requests;
    std::vector<Scripted> script;
};
