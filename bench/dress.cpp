// The dress layer on the built asset tree (the band member's skeleton, the boutique's item
// pictures and icons), headless EGL on llvmpipe; each measurement ends with glFinish.
// One item click in the grid: the item's part pictures loaded through the texture cache, put on
// the skeleton's slots, and the cache's unused textures dropped. The last step walks the whole
// cache, so the click is timed with 20 and with 200 other textures held in it (the counters give
// both and their ratio); the goal is a click within one 60 Hz frame (16.7 ms).
// And a category's first showing: its icons read from the folder into the grid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DressLayer.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClicks = 20;
// "dress" has the most parts a category puts on the model (six slots a click).
const char* const kCategory = "dress";

// The dress layer with the boutique's model and a grid of its own, nothing else of the scene.
class BenchDress : public DressLayer {
public:
    static BenchDress* create() {
        auto* layer = new BenchDress();
        if (layer->initWithNoFile()) return static_cast<BenchDress*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
    void initModel() override {
        _skeleton = SkeletonAnimation::createWithJsonFile("RigResources/dress/skeleton.json",
                                                          "RigResources/dress/skeleton.atlas");
        if (_skeleton) addToContentLayer(_skeleton);
    }
    void replaceModel() override {}
    void initGridAndAdapter() override {
        _grid = GridView::create(Size(130, 700));
        addToUILayer(_grid);
        _grid->setDirection(GridView::VERTICAL, 1);
        _adapter = IRCAdapter::createWithFiles(_grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                               "ui/public/lock_star.png", "ui/public/icon_select.png");
        _grid->setAdapter(_adapter.get());
    }
    void showGrid() override {}
    void hideGrid() override {}
    std::string getDressRootPath() override { return "ui/dress"; }
    void forgetIcons() { _iconCache.clear(); }
};

void setUp() {
    static bool done = [] {
        setUpShippedTree("bs-bench-dress");
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        return true;
    }();
    (void)done;
}

void leave() {
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}

// The layer with its model running on a scene, one frame in; null (the benchmark skipped) when
// it cannot be made.
BenchDress* enter(benchmark::State& state) {
    setUp();
    Scene* scene = Scene::create();
    BenchDress* layer = BenchDress::create();
    if (!layer || !layer->getSkeleton()) {
        state.SkipWithError("no dress layer with its model");
        leave();
        return nullptr;
    }
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(1.f / 60.f);
    return layer;
}

// n small textures of their own files, held so that the cache keeps them through every drop.
std::vector<RefPtr<Texture2D>> holdTextures(int n) {
    const std::string dir = (std::filesystem::temp_directory_path() / "bs-bench-dress" / "held").string();
    std::filesystem::create_directories(dir);
    std::vector<RefPtr<Texture2D>> held;
    for (int i = 0; i < n; ++i) {
        const std::string name = std::to_string(i) + ".png";
        if (!std::filesystem::exists(dir + "/" + name))
            writeImage(dir, name, 16, 16, Color4B(static_cast<uint8_t>(i), 120, 200, 255));
        held.emplace_back(TextureCache::getInstance()->addImage(dir + "/" + name));
    }
    return held;
}

// Milliseconds a click, items 1 and 2 (both free) in turn so that every click loads its pictures
// (the other item's were dropped by the click before). The pool is drained after each click, as
// the frame it happens in would.
double clickMs(BenchDress* layer, int clicks) {
    auto t0 = Clock::now();
    for (int i = 0; i < clicks; ++i) {
        layer->itemClick(layer->getGrid(), 1 + i % 2);
        AutoreleasePool::getInstance()->clear();
    }
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / clicks;
}

// The click really loads: after item 1 nothing of item 2 is left in the cache, and back.
bool clicksLoad(BenchDress* layer) {
    TextureCache* cache = TextureCache::getInstance();
    layer->itemClick(layer->getGrid(), 1);
    AutoreleasePool::getInstance()->clear();
    const bool dropped = !cache->getTextureForKey("ui/dress/dress/2_1.png");
    layer->itemClick(layer->getGrid(), 2);
    AutoreleasePool::getInstance()->clear();
    return dropped && cache->getTextureForKey("ui/dress/dress/2_1.png") && !cache->getTextureForKey("ui/dress/dress/1_1.png");
}

void BM_ItemClickWith20Against200CachedTextures(benchmark::State& state) {
    BenchDress* layer = enter(state);
    if (!layer) return;
    layer->changeGridData(kCategory);
    if (layer->getAdapter()->getCount() < 2) state.SkipWithError("fewer than two dress items in the grid");
    if (!clicksLoad(layer)) state.SkipWithError("a click does not load its pictures afresh");
    double few = 0, many = 0;
    long rounds = 0;
    for (auto _ : state) {
        {
            std::vector<RefPtr<Texture2D>> held = holdTextures(20);
            few += clickMs(layer, kClicks);
        }
        {
            std::vector<RefPtr<Texture2D>> held = holdTextures(200);
            many += clickMs(layer, kClicks);
        }
        ++rounds;
    }
    if (rounds > 0) {
        state.counters["click_ms_20"] = few / rounds;
        state.counters["click_ms_200"] = many / rounds;
        state.counters["ratio"] = few > 0 ? many / few : 0;
        state.counters["cached_at_end"] = static_cast<double>(TextureCache::getInstance()->getTextureCount());
    }
    leave();
}
BENCHMARK(BM_ItemClickWith20Against200CachedTextures)->Unit(benchmark::kMillisecond)->Iterations(5);

// The category shown for the first time: its icons read and decoded, the grid filled.
void BM_FillCategoryIcons(benchmark::State& state) {
    BenchDress* layer = enter(state);
    if (!layer) return;
    for (auto _ : state) {
        state.PauseTiming();
        // Nothing of the category left: not in the layer's lists, not in the texture cache.
        layer->changeGridData("shoes");
        layer->forgetIcons();
        AutoreleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeUnusedTextures();
        if (TextureCache::getInstance()->getTextureForKey("ui/dress/dress/icon/1.png"))
            state.SkipWithError("the category's icons stay in the texture cache");
        state.ResumeTiming();
        layer->changeGridData(kCategory);
        glFinish();
    }
    state.counters["icons"] = static_cast<double>(layer->getAdapter()->getCount());
    leave();
}
BENCHMARK(BM_FillCategoryIcons)->Unit(benchmark::kMillisecond);

}  // namespace
