// Every scene the router knows, set up on the built asset tree, headless EGL on llvmpipe: the time
// from the loading flow's call of the target's factory to the end of the scene's first drawn frame
// (glFinish), on a first visit (texture, frame and armature caches emptied, the run's dress model
// not made yet) and on a second (everything the first visit cached still there). The loading page's
// own 3 s minimum is not part of it; its texture preload for the scene is measured beside, with the
// textures loaded synchronously, as the worst case of the background load. Goal: each set-up under
// 0.5 s.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "GameData.h"
#include "SceneEnter.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Ref.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
const char* const kNames[] = {"store", "home", "map", "make-up", "dress-up", "stage", "guitar", "concert", "hair salon", "tower"};

void forgetEverything() {
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    ArmatureDataManager::destroyInstance();
    GameData::getInstance()->setDressModel(nullptr);
}

void leave() {
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}

// Builds the scene through the router's factory and draws its first frame; false without one.
bool visit(SceneEnter::SceneType type) {
    SceneEnter::SceneFactory factory = SceneEnter::getInstance()->getSceneByType(type);
    Scene* scene = factory ? factory() : nullptr;
    if (!scene) return false;
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(kStep);
    glFinish();
    return true;
}

void BM_SceneSetUp(benchmark::State& state) {
    setUpShippedTree("bs-bench-scenes");
    const auto type = static_cast<SceneEnter::SceneType>(state.range(0));
    const bool second = state.range(1) != 0;
    state.SetLabel(std::string(kNames[type]) + (second ? ", second visit" : ", first visit"));
    for (auto _ : state) {
        state.PauseTiming();
        forgetEverything();
        if (second) {
            if (!visit(type)) state.SkipWithError("no scene");
            leave();
        }
        state.ResumeTiming();
        const bool made = visit(type);
        state.PauseTiming();
        if (!made) state.SkipWithError("no scene");
        leave();
        state.ResumeTiming();
    }
}

void BM_ScenePreload(benchmark::State& state) {
    setUpShippedTree("bs-bench-scenes");
    const auto type = static_cast<SceneEnter::SceneType>(state.range(0));
    const std::vector<std::string> files =
        SceneEnter::getInstance()->presentFiles(SceneEnter::getInstance()->getPreloadList(type));
    state.SetLabel(std::string(kNames[type]) + ", " + std::to_string(files.size()) + " textures");
    for (auto _ : state) {
        state.PauseTiming();
        forgetEverything();
        state.ResumeTiming();
        for (const std::string& file : files) benchmark::DoNotOptimize(TextureCache::getInstance()->addImage(file));
        glFinish();
    }
}

void everyScene(benchmark::internal::Benchmark* b) {
    for (int type = SceneEnter::HOME; type <= SceneEnter::ACHIEVEMENT; ++type) {
        b->Args({type, 0});
        b->Args({type, 1});
    }
}

void everyPreload(benchmark::internal::Benchmark* b) {
    for (int type = SceneEnter::HOME; type <= SceneEnter::ACHIEVEMENT; ++type) b->Arg(type);
}

}  // namespace

BENCHMARK(BM_SceneSetUp)->Apply(everyScene)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePreload)->Apply(everyPreload)->Iterations(3)->Unit(benchmark::kMillisecond);
