// The live concert on the built asset tree, headless EGL on llvmpipe: one frame of the show
// (update and render, ended with glFinish) with the stage armature, the band skeleton and the
// performer on stage, 10 particle systems from the particle button and 20 notes in flight from the
// music button, each kept at that number between frames. Goal: under 16 ms a frame. The counters
// give the draw calls per frame and what was on stage; the same frame without the effects, and with
// each kind alone, shows what they cost.
#include <benchmark/benchmark.h>

#include <climits>
#include <functional>

#include "BenchSupport.h"
#include "LiveScene.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/renderer/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kParticleSystems = 10;
constexpr int kNotes = 20;

int countBelow(Node* root, const std::function<bool(Node*)>& match) {
    int n = 0;
    for (Node* child : root->getChildren()) n += match(child) + countBelow(child, match);
    return n;
}

int particleSystems(LiveScene* layer) {
    return countBelow(layer, [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; });
}

// Notes fly on the content layer above everything else.
int notes(LiveScene* layer) {
    int n = 0;
    for (Node* child : layer->getContentLayer()->getChildren())
        n += child->getLocalZOrder() == INT_MAX && dynamic_cast<Sprite*>(child) != nullptr;
    return n;
}

int skeletalObjects(LiveScene* layer) {
    return (layer->getStageArmature() != nullptr) + (layer->getBandSkeleton() != nullptr) +
           (layer->getPerformer() != nullptr);
}

void topUp(LiveScene* layer, int systems, int flying) {
    for (int i = particleSystems(layer); i < systems; ++i) layer->changeParticle();
    for (int i = notes(layer); i < flying; ++i) layer->changeMusic();
}

void BM_LiveFrame(benchmark::State& state) {
    setUpShippedTree("bs-bench-live");
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    LiveScene* layer = LiveScene::create();
    if (!layer) {
        state.SkipWithError("no live scene");
        return;
    }
    scene->addChild(layer);
    director->runWithScene(scene);
    director->setSkipUnchangedFrames(false);
    // Through the entrance and the count-down into the show.
    for (int i = 0; i < 60 * 20 && !layer->isShowStarted(); ++i) director->step(kStep);
    if (!layer->isShowStarted() || skeletalObjects(layer) != 3) {
        state.SkipWithError("the show did not start with its three skeletal objects");
        director->reset();
        return;
    }
    const int systems = int(state.range(0)), flying = int(state.range(1));
    topUp(layer, systems, flying);
    for (int i = 0; i < 30; ++i) director->step(kStep);  // every system emitting
    Renderer* renderer = director->getRenderer();
    unsigned long long calls = 0, frames = 0;
    long long particles = 0, inFlight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(layer, systems, flying);
        particles += particleSystems(layer);
        inFlight += notes(layer);
        renderer->resetStatistics();
        state.ResumeTiming();
        director->step(kStep);
        glFinish();
        calls += renderer->getDrawCallCount();
        ++frames;
    }
    if (frames > 0) {
        state.counters["draw_calls"] = double(calls) / double(frames);
        state.counters["particle_systems"] = double(particles) / double(frames);
        state.counters["notes"] = double(inFlight) / double(frames);
        state.counters["skeletal_objects"] = skeletalObjects(layer);
    }
    director->reset();
    AutoreleasePool::getInstance()->clear();
}
// The show as asked for, then without the effects and with each kind alone, to see where a
// frame's time goes.
BENCHMARK(BM_LiveFrame)
    ->Args({kParticleSystems, kNotes})
    ->Args({0, 0})
    ->Args({kParticleSystems, 0})
    ->Args({0, kNotes})
    ->Unit(benchmark::kMillisecond);

}  // namespace
