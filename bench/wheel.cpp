// The prize wheel's item list and the free store's refresh over the built asset tree and the
// shipped catalogue: the list built cold (every picture looked up) and warm (answers kept: no file
// lookup, counted through the picture probe), and a warm free-store updateUI. Headless EGL.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AdsRewardLayer.h"
#include "BenchSupport.h"
#include "IRCManager.h"
#include "ItemPrize.h"
#include "RigResolution.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {

long long g_lookups = 0;

void setUp() {
    setUpShippedTree("bandstyle-bench-wheel");
    static bool done = [] {
        IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
        // The game's own answer (the file, then the texture cache), counted.
        ItemPrize::setProbe([](const std::string& path) {
            ++g_lookups;
            return FileUtils::getInstance()->isFileExist(path) &&
                   TextureCache::getInstance()->addImage(path) != nullptr;
        });
        return true;
    }();
    (void)done;
}

void BM_PrizeListCold(benchmark::State& state) {
    setUp();
    long long lookups = 0, builds = 0;
    size_t items = 0;
    for (auto _ : state) {
        ItemPrize::forget();
        const long long before = g_lookups;
        items = ItemPrize::candidates().size();
        lookups += g_lookups - before;
        ++builds;
    }
    state.counters["items"] = double(items);
    state.counters["lookups_per_build"] = builds ? double(lookups) / double(builds) : 0.0;
}
BENCHMARK(BM_PrizeListCold)->Unit(benchmark::kMillisecond);

void BM_PrizeListWarm(benchmark::State& state) {
    setUp();
    ItemPrize::forget();
    ItemPrize::candidates();
    long long lookups = 0, builds = 0;
    for (auto _ : state) {
        const long long before = g_lookups;
        benchmark::DoNotOptimize(ItemPrize::candidates());
        lookups += g_lookups - before;
        ++builds;
    }
    state.counters["lookups_per_build"] = builds ? double(lookups) / double(builds) : 0.0;
}
BENCHMARK(BM_PrizeListWarm)->Unit(benchmark::kMicrosecond);

void BM_FreeStoreUpdateUIWarm(benchmark::State& state) {
    setUp();
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    director->step(1.f / 60.f);
    AdsRewardLayer* store = AdsRewardLayer::show(nullptr);
    if (store == nullptr) {
        state.SkipWithError("no free store");
        return;
    }
    director->step(1.f / 60.f);
    store->updateUI();
    for (auto _ : state) store->updateUI();
    director->reset();
}
BENCHMARK(BM_FreeStoreUpdateUIWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
