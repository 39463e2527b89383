// The map's band ranking panel over the built asset tree: an ordinary frame of a map-like screen
// (a full-screen backdrop, the map's HUD layout and the fans counter, drawn headless), and the
// same frame in which the ten-row ranking panel is built from its layout and table and thrown
// away again, as the map does when the rank has not changed. The difference is the panel's cost.
// Headless EGL.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "IRCManager.h"
#include "RankOrderLayer.h"
#include "RigResolution.h"
#include "StudioLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"

using namespace engine;

namespace {

void setUp() {
    setUpShippedTree("bandstyle-bench-panels");
    static bool done = [] {
        rigFramework::DESIGN_SIZE = Size(640, 960);
        rigFramework::DESIGN_SCALE = 1.f;
        IRCManager::getInstance()->addVGC(350 - IRCManager::getInstance()->getTotalVGC());
        return true;
    }();
    (void)done;
}

// A map-like screen: backdrop, HUD and fans counter, one frame drawn.
Scene* mapLikeScene() {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    if (Sprite* backdrop = Sprite::create("ui/bg/make_bg.png")) {
        backdrop->setPosition(Vec2(320, 480));
        scene->addChild(backdrop);
    }
    if (StudioLayer* hud = StudioLayer::createWithCSB("res/map_btn_ui.csb")) scene->addChild(hud, 10);
    if (VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create()) scene->addChild(counter, 20);
    director->runWithScene(scene);
    director->step(1.f / 60.f);
    return scene;
}

void BM_MapLikeFrame(benchmark::State& state) {
    setUp();
    mapLikeScene();
    Director* director = Director::getInstance();
    for (auto _ : state) director->step(1.f / 60.f);
    director->reset();
}
BENCHMARK(BM_MapLikeFrame)->Unit(benchmark::kMillisecond);

void BM_MapLikeFrameWithRankingBuiltAndDiscarded(benchmark::State& state) {
    setUp();
    Scene* scene = mapLikeScene();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        RankOrderLayer* panel = RankOrderLayer::create();
        if (panel == nullptr) {
            state.SkipWithError("no ranking panel");
            break;
        }
        scene->addChild(panel, RankOrderLayer::kZOrder);
        panel->removeFromParent();
        director->step(1.f / 60.f);  // the frame drains the panel's last reference
    }
    director->reset();
}
BENCHMARK(BM_MapLikeFrameWithRankingBuiltAndDiscarded)->Unit(benchmark::kMillisecond);

// The panel alone, built (layout, table, ten rows, badge) and released, no frame.
void BM_RankingBuild(benchmark::State& state) {
    setUp();
    mapLikeScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RankOrderLayer::create());
        AutoreleasePool::getInstance()->clear();
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_RankingBuild)->Unit(benchmark::kMillisecond);

}  // namespace
