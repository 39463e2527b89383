// The reward screens: a 640 x 960 frame under the tutorial guide's stencil against the same frame
// without it; warm opens of the store, the settings and the fans counter; a frame with 20 flying
// stars and 20 floating amounts against one with 20 sprites each running a MoveBy, with the
// allocations made per frame. Headless EGL on llvmpipe; frames end with glFinish. The art is the
// built asset tree.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "GuideLayer.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SettingLayer.h"
#include "ShopLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/GL.h"

// Every allocation of the process is counted, so a frame can say how many it made.
#define BENCH_COUNT_ALLOCATIONS
#include "BenchSupport.h"

using namespace engine;

namespace {

constexpr int kFrameW = 640, kFrameH = 960;

Director* setUp() {
    setUpShippedTree("bandstyle-bench-rewards");
    return Director::getInstance();
}

void finishFrame(Director* director) {
    // Drawn even when nothing moved: a still screen's frame would be skipped, not measured.
    director->redrawNextFrame();
    director->step(1.f / 60.f);
    glFinish();
}

// A busy screen: a backdrop and 300 pictures of the store's art.
Scene* busyScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(120, 200, 255, 255), kFrameW, kFrameH));
    const char* pictures[] = {"res/store/card_free.png", "res/store/big_star.png", "res/store/note.png"};
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::create(pictures[i % 3]);
        if (s == nullptr) return scene;
        s->setPosition(Vec2(float((i * 97) % kFrameW), float((i * 61) % kFrameH)));
        scene->addChild(s);
    }
    return scene;
}

void frameWithGuide(benchmark::State& state, bool guide) {
    Director* director = setUp();
    Scene* scene = busyScene();
    director->runWithScene(scene);
    if (guide) {
        Sprite* mask = Sprite::create("res/store/btn_free.png");
        mask->setPosition(Vec2(320, 600));
        if (GuideLayer::showGuideWithMaskNodeWithTipWords(scene, mask, {}) == nullptr)
            state.SkipWithError("no guide");
    }
    for (int i = 0; i < 5; ++i) finishFrame(director);
    for (auto _ : state) finishFrame(director);
    director->reset();
}

void BM_FrameWithoutGuide(benchmark::State& state) { frameWithGuide(state, false); }
void BM_FrameUnderGuide(benchmark::State& state) { frameWithGuide(state, true); }
BENCHMARK(BM_FrameWithoutGuide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameUnderGuide)->Unit(benchmark::kMillisecond);

// A warm open: the popup made and put on the running scene, after a first open has loaded its
// layout, pictures and fonts. Removing it is not timed.
template <typename Open>
void warmOpen(benchmark::State& state, Open open) {
    Director* director = setUp();
    director->runWithScene(Scene::create());
    finishFrame(director);
    Node* first = open(director->getRunningScene());
    finishFrame(director);
    if (first) first->removeFromParent();
    finishFrame(director);
    for (auto _ : state) {
        Node* popup = open(director->getRunningScene());
        state.PauseTiming();
        if (popup == nullptr) {
            state.SkipWithError("nothing opened");
            break;
        }
        popup->removeFromParent();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    director->reset();
}

void BM_WarmOpenStore(benchmark::State& state) {
    warmOpen(state, [](Scene*) -> Node* { return ShopLayer::show(); });
}
void BM_WarmOpenSettings(benchmark::State& state) {
    warmOpen(state, [](Scene* scene) -> Node* { return SettingLayer::showInNode(scene, nullptr); });
}
void BM_WarmOpenCounter(benchmark::State& state) {
    warmOpen(state, [](Scene* scene) -> Node* {
        VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
        if (counter) scene->addChild(counter);
        return counter;
    });
}
BENCHMARK(BM_WarmOpenStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmOpenSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarmOpenCounter)->Unit(benchmark::kMillisecond);

// Frames while 20 things fly: started again (untimed) every 50 frames, before any has ended.
template <typename Launch>
void flying(benchmark::State& state, Launch launch) {
    Director* director = setUp();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(120, 200, 255, 255), kFrameW, kFrameH));
    director->runWithScene(scene);
    finishFrame(director);
    VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
    scene->addChild(counter);
    launch(counter, scene);
    finishFrame(director);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        if (frames % 50 == 49) {
            state.PauseTiming();
            for (int i = 0; i < 80; ++i) finishFrame(director);  // the last ones end
            launch(counter, scene);
            finishFrame(director);
            state.ResumeTiming();
        }
        const long long before = g_allocations.load();
        finishFrame(director);
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    director->reset();
}

void BM_FramesWith20StarsAnd20Amounts(benchmark::State& state) {
    flying(state, [](VirtualCurrencyLayer* counter, Scene*) {
        for (int i = 0; i < 20; ++i)
            counter->addVirtualCurrencyWithAction(5, Vec2(float(30 * i + 20), 300.f), false);
    });
}
void BM_FramesWith20SpritesMovingBy(benchmark::State& state) {
    flying(state, [](VirtualCurrencyLayer*, Scene* scene) {
        while (Node* old = scene->getChildByTag(77)) old->removeFromParent();
        for (int i = 0; i < 20; ++i) {
            Sprite* s = Sprite::create(VirtualCurrencyLayer::kStarPicture);
            if (s == nullptr) return;
            s->setPosition(Vec2(float(30 * i + 20), 300.f));
            scene->addChild(s, 0, 77);
            s->runAction(MoveBy::create(1.5f, Vec2(200, 400)));
        }
    });
}
BENCHMARK(BM_FramesWith20StarsAnd20Amounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesWith20SpritesMovingBy)->Unit(benchmark::kMillisecond);

}  // namespace
