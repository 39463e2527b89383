// The hair salon on the built asset tree, headless EGL on llvmpipe; each measurement ends with
// glFinish. Its set-up (the model export read again, the tool table, the twelve tools); the
// scissors' blade cycle (each 0.1 s tick takes a frame through the texture cache and sets it on the
// scissors' use sprite) against the same swaps to textures held in hand, goal at most 1.2 (also
// given with the frame each tick is shown in: a frame of the salon); and the
// shampoo's move (a stamp on the hand's canvas at the tool's point taken into the target's space,
// then the model voice asked for) against the bare canvas stamp, goal at most 1.5. The counters
// give each side's cost per call and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "HairDesignScene.h"
#include "QVAudioUtil.h"
#include "SmearNode.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.f / 60.f;
constexpr int kTicks = 100;
constexpr int kMoves = 20;  // a 100-point rub in 5-point moves
const char* const kRubSound = "sounds/tool/ointment_use.mp3";

std::string bladeFrame(int n) { return "ui/hair/scissors_d/" + std::to_string(n % 10 + 1) + ".png"; }

HairDesignScene* enter() {
    Scene* scene = Scene::create();
    HairDesignScene* layer = HairDesignScene::create();
    if (!layer) return nullptr;
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    return layer;
}

void leave() {
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}

Tool* toolTagged(HairDesignScene* layer, const std::string& tag) {
    if (!layer) return nullptr;
    for (Tool* tool : layer->getTools())
        if (tool->getToolTag() == tag) return tool;
    return nullptr;
}

void BM_SalonSetUp(benchmark::State& state) {
    setUpShippedTree("bs-bench-hair");
    for (auto _ : state) {
        HairDesignScene* layer = enter();
        glFinish();
        state.PauseTiming();
        if (!layer || layer->getTools().size() != 12) state.SkipWithError("no salon or not twelve tools");
        leave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SalonSetUp)->Unit(benchmark::kMillisecond);

void BM_ScissorsTicksAgainstHeldSwaps(benchmark::State& state) {
    setUpShippedTree("bs-bench-hair");
    HairDesignScene* layer = enter();
    Tool* scissors = toolTagged(layer, "scissors1");
    if (!scissors || !scissors->getUseSprite()) {
        state.SkipWithError("no scissors with a use sprite");
        leave();
        return;
    }
    // The scissors on screen, as when they have come in.
    layer->addChild(scissors);
    layer->toolAdded(scissors);
    TextureCache* cache = TextureCache::getInstance();
    std::vector<RefPtr<Texture2D>> held;
    for (int n = 0; n < 10; ++n) held.emplace_back(cache->addImage(bladeFrame(n)));  // the cache is warm
    Sprite* blades = scissors->getUseSprite();
    // The scene's own tick when it cycles the blades; the same calls written out until it does.
    blades->setTexture(held[5].get());
    layer->updateScissorsUseAnimation(0.1f);
    const bool sceneTick = blades->getTexture() != held[5].get();
    int frame = 0;
    double tickSeconds = 0, heldSeconds = 0;
    long rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (sceneTick) {
            for (int i = 0; i < kTicks; ++i) layer->updateScissorsUseAnimation(0.1f);
        } else {
            for (int i = 0; i < kTicks; ++i) blades->setTexture(cache->addImage(bladeFrame(frame++)));
        }
        glFinish();
        auto t1 = Clock::now();
        for (int i = 0; i < kTicks; ++i) blades->setTexture(held[frame++ % 10].get());
        glFinish();
        auto t2 = Clock::now();
        tickSeconds += std::chrono::duration<double>(t1 - t0).count();
        heldSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rounds;
    }
    // What a tick sits in: one frame of the salon with the scissors on.
    Director* director = Director::getInstance();
    auto f0 = Clock::now();
    for (int i = 0; i < 10; ++i) director->step(kStep);
    glFinish();
    const double frameUs = std::chrono::duration<double>(Clock::now() - f0).count() / 10 * 1e6;
    if (rounds > 0) {
        const double tickUs = tickSeconds / (double(rounds) * kTicks) * 1e6;
        const double heldUs = heldSeconds / (double(rounds) * kTicks) * 1e6;
        state.counters["frame_us"] = frameUs;
        state.counters["ratio_in_frame"] = (frameUs + tickUs) / (frameUs + heldUs);
        state.counters["tick_us"] = tickSeconds / (double(rounds) * kTicks) * 1e6;
        state.counters["held_us"] = heldSeconds / (double(rounds) * kTicks) * 1e6;
        state.counters["ratio"] = heldSeconds > 0 ? tickSeconds / heldSeconds : 0;
        state.counters["scene_tick"] = sceneTick;
    }
    leave();
}
BENCHMARK(BM_ScissorsTicksAgainstHeldSwaps)->Unit(benchmark::kMicrosecond);

void BM_ShampooMovesAgainstTheBareCanvas(benchmark::State& state) {
    setUpShippedTree("bs-bench-hair");
    HairDesignScene* layer = enter();
    Tool* bottle = toolTagged(layer, "shampoo");
    if (!bottle) {
        state.SkipWithError("no shampoo tool");
        leave();
        return;
    }
    // The bottle on screen; its arrival lays out the hand and its canvas.
    layer->addChild(bottle);
    layer->toolAdded(bottle);
    SmearNode* canvas = layer->getShampooCanvas();
    const bool sceneMove = canvas != nullptr;
    if (!canvas) {
        // The same layout written out until the scene makes it.
        Sprite* hand = Sprite::create("ui/hair/hand_1.png");
        canvas = SmearNode::create("ui/hair/hand_1_s.png", "ui/hair/solid_brush_48.png");
        if (!hand || !canvas) {
            state.SkipWithError("no hand pictures");
            leave();
            return;
        }
        hand->setAnchorPoint(Vec2(0.71f, 0.5f));
        hand->setPosition(150, 250);
        canvas->setPosition(317, 73.5f);
        canvas->setPrecentEnable(true);
        canvas->setPercentRect(Rect(Vec2::ZERO, canvas->getSprite()->getContentSize()));
        hand->addChild(canvas);
        layer->addChild(hand);
    }
    RefPtr<SmearNode> bare = SmearNode::create("ui/hair/hand_1_s.png", "ui/hair/solid_brush_48.png");
    bare->setPosition(320, 480);
    layer->addChild(bare.get());
    Renderer* renderer = Director::getInstance()->getRenderer();
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    // The bottle's point rubbed across each canvas's middle, to and fro, 5 points a move.
    auto middleOf = [](SmearNode* c) {
        const Size size = c->getSprite()->getContentSize();
        return c->getSprite()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    };
    const Vec2 middle = middleOf(canvas), bareMiddle = middleOf(bare.get());
    const Vec2 grip = bottle->getPosition() - bottle->getReponsePos();
    double sceneSeconds = 0, bareSeconds = 0;
    long rubs = 0;
    bool back = false;
    for (auto _ : state) {
        auto at = [back](const Vec2& start, int i) { return start + Vec2(5.f * (back ? kMoves - i : i) - 50.f, 0); };
        auto t0 = Clock::now();
        for (int i = 1; i <= kMoves; ++i) {
            bottle->setPosition(at(middle, i) + grip);
            if (sceneMove) {
                layer->toolMove(bottle);
            } else {
                canvas->draw(bottle->getReponsePos());
                audio->playModelEffect(kRubSound, 1.5f);
            }
        }
        renderer->render();  // the stamps are drawn into the canvas here
        glFinish();
        auto t1 = Clock::now();
        for (int i = 1; i <= kMoves; ++i) bare->draw(at(bareMiddle, i));
        renderer->render();
        glFinish();
        auto t2 = Clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rubs;
        back = !back;
    }
    if (rubs > 0) {
        state.counters["move_us"] = sceneSeconds / (double(rubs) * kMoves) * 1e6;
        state.counters["bare_us"] = bareSeconds / (double(rubs) * kMoves) * 1e6;
        state.counters["ratio"] = bareSeconds > 0 ? sceneSeconds / bareSeconds : 0;
        state.counters["scene_move"] = sceneMove;
        state.counters["cells_painted"] = canvas->getPrecentCount();  // of 25: the stamps landed
    }
    leave();
}
BENCHMARK(BM_ShampooMovesAgainstTheBareCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
