// The guitar scene on the built asset tree, without Java. A frame of a visit after 200 item choices
// in the grid against a frame after one (the choices leave nothing behind that a frame keeps
// paying for: each item particle removes itself, a pattern, shape or belt replaces the last; the
// counters give both frame times and their ratio, the goal is at most 1.2). The same after 200
// stickers, which stay on the guitar by design (no goal: it shows what a heap of stickers costs).
// And what leaving the stage does each time: the guitar captured and encoded as
// "guitar_render.png". Headless EGL on llvmpipe; each measurement ends with glFinish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GridView.h"
#include "GuitarDiyScene.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "RigResolution.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "engine/ui/CheckBox.h"

using namespace engine;

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kTimedFrames = 60;
// Long enough for the grid's slide to a new category (0.5 s) and the item particles (under 1.5 s).
constexpr int kSettleFrames = 150;

void setUp() {
    static bool done = [] {
        setUpShippedTree("bs-bench-guitar");
        rigFramework::DESIGN_SIZE = Size(640, 960);
        rigFramework::DESIGN_OFFSET = Size::ZERO;
        rigFramework::DESIGN_SCALE = 1.f;
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        return true;
    }();
    (void)done;
}

void steps(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->step(kStep);
}

// A new visit, stepped past its opening (the panel in, the shape tab chosen); null when it cannot
// be made.
GuitarDiyScene* enter() {
    Scene* scene = Scene::create();
    GuitarDiyScene* layer = GuitarDiyScene::create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    steps(kSettleFrames);
    return layer;
}

void leave() {
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}

// The tab of the key tapped, then frames until the grid shows that category.
bool openTab(GuitarDiyScene* layer, const std::string& key) {
    auto* tab = layer->getRootNode() ? dynamic_cast<ui::CheckBox*>(layer->getRootNode()->seekByName(key)) : nullptr;
    if (!tab) return false;
    tab->setSelected(true);
    layer->onCheckBoxClick(tab, ui::CheckBox::EventType::SELECTED);
    steps(40);
    return layer->getAdapter() && layer->getAdapter()->getType() == key;
}

// `count` item choices, one a frame, of the free items 1 and 2 in turn, in blocks of ten a
// category in the order of `keys`. False when a tab did not open.
bool chooseItems(GuitarDiyScene* layer, const std::vector<std::string>& keys, int count) {
    for (int done = 0, block = 0; done < count; ++block) {
        if (!openTab(layer, keys[static_cast<size_t>(block) % keys.size()])) return false;
        for (int i = 0; i < 10 && done < count; ++i, ++done) {
            layer->itemClick(layer->getGrid(), 1 + done % 2);
            steps(1);
        }
    }
    return true;
}

double frameMs() {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    steps(kTimedFrames);
    glFinish();
    return std::chrono::duration<double, std::milli>(clock::now() - t0).count() / kTimedFrames;
}

// Per iteration one visit: one choice, frames timed; 199 more, frames timed.
void frameAfterChoices(benchmark::State& state, const std::vector<std::string>& keys) {
    setUp();
    double once = 0, many = 0;
    long visits = 0;
    for (auto _ : state) {
        GuitarDiyScene* layer = enter();
        if (!layer) {
            state.SkipWithError("no guitar scene");
            break;
        }
        if (!chooseItems(layer, keys, 1)) {
            state.SkipWithError("a category tab did not open its grid");
            leave();
            break;
        }
        steps(kSettleFrames);
        once += frameMs();
        if (!chooseItems(layer, keys, 199)) {
            state.SkipWithError("a category tab did not open its grid");
            leave();
            break;
        }
        steps(kSettleFrames);
        many += frameMs();
        ++visits;
        leave();
    }
    if (visits > 0) {
        state.counters["frame_ms_after_1"] = once / visits;
        state.counters["frame_ms_after_200"] = many / visits;
        state.counters["ratio"] = once > 0 ? many / once : 0;
    }
}

void BM_FrameAfterItemChoices(benchmark::State& state) {
    frameAfterChoices(state, {GuitarDiyScene::kPattern, GuitarDiyScene::kShape, GuitarDiyScene::kBelt});
}
BENCHMARK(BM_FrameAfterItemChoices)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameAfterStickers(benchmark::State& state) { frameAfterChoices(state, {GuitarDiyScene::kSticker}); }
BENCHMARK(BM_FrameAfterStickers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving the stage: the belt hidden, the guitar drawn into a texture, read back, encoded and
// written beside the file and renamed. The guitar carries a pattern and a sticker.
void BM_ExitCaptureAndEncode(benchmark::State& state) {
    setUp();
    GuitarDiyScene* layer = enter();
    if (!layer || !chooseItems(layer, {GuitarDiyScene::kPattern}, 1) || !chooseItems(layer, {GuitarDiyScene::kSticker}, 1)) {
        state.SkipWithError("no guitar scene, or its pattern or sticker tab did not open");
        if (layer) leave();
        return;
    }
    steps(kSettleFrames);
    for (auto _ : state) {
        layer->onExit();
        glFinish();
        state.PauseTiming();
        layer->onEnter();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    std::error_code ec;
    state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(GuitarDiyScene::renderPath(), ec)) / 1024.;
    leave();
}
BENCHMARK(BM_ExitCaptureAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace
