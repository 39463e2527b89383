// The hair salon on the built asset tree, headless EGL on llvmpipe; each measurement ends with
// glFinish. Its set-up (the model export read again, the tool table, the twelve tools); the
// scissors' blade cycle (each 0.1 s tick takes a frame through the texture cache and sets it on the
// scissors' use sprite) against the same swaps to textures held in hand, goal at most 1.2; and the
// shampoo's move (a stamp on the hand's canvas at the tool's point taken into the target's space,
// then the model voice asked for) against the bare canvas stamp, goal at most 1.5. The counters
// give each side's cost per call and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "HairDesignLayer.h"
#include "QVAudioUtil.h"
#include "SmearNode.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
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

// Until the scene is in: its set-up's own calls on the salon's base.
class Salon : public HairDesignLayer {
public:
    static Salon* create() {
        auto* layer = new Salon();
        if (layer->initWithCSBFile("")) {
            ToolManager::getInstance()->clear(true);
            ToolManager::getInstance()->clearToolfnCall();
            ToolManager::getInstance()->registerManager(layer->getContentLayer(), 49);
            layer->loadTools("Configs/HairDesign.csv");
            layer->setBackground("ui/bg/hair_bg.png");
            return static_cast<Salon*>(layer->autorelease());
        }
        delete layer;
        return nullptr;
    }
    void initModel() override {
        ArmatureDataManager* data = ArmatureDataManager::getInstance();
        data->removeArmatureFileInfo("RigResources/hairdesign/hairdesign.ExportJson");
        data->addArmatureFileInfo("RigResources/hairdesign/hairdesign.ExportJson");
        _model = Armature::create("hairdesign");
        if (!_model) return;
        _model->setPosition(320, 350);
        addToContentLayer(_model, -1, 0);
    }
    void replaceModel() override {
        changeBoneSkin("hair_state_2_1", "HairDesign/hair_state_1.png");
        changeBoneSkin("body", "HairDesign/body.png");
    }
    void preHideModel() override {
        for (const char* bone : {"neckerchief", "water_1", "hair_state_8", "highlights_1", "hair_state_2_2",
                                 "hair_state_4", "hair_state_6"})
            hideBone(bone);
    }
};
using HairDesignScene = Salon;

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
    TextureCache* cache = TextureCache::getInstance();
    std::vector<RefPtr<Texture2D>> held;
    for (int n = 0; n < 10; ++n) held.emplace_back(cache->addImage(bladeFrame(n)));  // the cache is warm
    Sprite* blades = scissors->getUseSprite();
    double tickSeconds = 0, heldSeconds = 0;
    long rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTicks; ++i) blades->setTexture(cache->addImage(bladeFrame(i)));
        glFinish();
        auto t1 = Clock::now();
        for (int i = 0; i < kTicks; ++i) blades->setTexture(held[i % 10].get());
        glFinish();
        auto t2 = Clock::now();
        tickSeconds += std::chrono::duration<double>(t1 - t0).count();
        heldSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rounds;
    }
    if (rounds > 0) {
        state.counters["tick_us"] = tickSeconds / (double(rounds) * kTicks) * 1e6;
        state.counters["held_us"] = heldSeconds / (double(rounds) * kTicks) * 1e6;
        state.counters["ratio"] = heldSeconds > 0 ? tickSeconds / heldSeconds : 0;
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
    // The hand and its canvas as the shampoo step lays them out.
    Sprite* hand = Sprite::create("ui/hair/hand_1.png");
    SmearNode* canvas = SmearNode::create("ui/hair/hand_1_s.png", "ui/hair/solid_brush_48.png");
    RefPtr<SmearNode> bare = SmearNode::create("ui/hair/hand_1_s.png", "ui/hair/solid_brush_48.png");
    if (!hand || !canvas || !bare) {
        state.SkipWithError("no hand pictures");
        leave();
        return;
    }
    hand->setAnchorPoint(Vec2(0.71f, 0.5f));
    hand->setPosition(150, 250);
    canvas->setPosition(317, 73.5f);
    hand->addChild(canvas);
    layer->addChild(hand);
    bare->setPosition(320, 480);
    layer->addChild(bottle);
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    // The bottle rubbed across the canvas's middle, to and fro.
    const Size size = canvas->getTarget()->getContentSize();
    const Vec2 middle = canvas->getTarget()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    const Vec2 grip = bottle->getPosition() - bottle->getReponsePos();
    double sceneSeconds = 0, bareSeconds = 0;
    long rubs = 0;
    bool back = false;
    for (auto _ : state) {
        auto at = [back](const Vec2& start, int i) { return start + Vec2(5.f * (back ? kMoves - i : i) - 50.f, 0); };
        auto t0 = Clock::now();
        for (int i = 1; i <= kMoves; ++i) {
            bottle->setPosition(at(middle, i) + grip);
            canvas->draw(canvas->getTarget()->convertToNodeSpace(bottle->getReponsePos()));
            audio->playModelEffect(kRubSound, 1.5f);
        }
        glFinish();
        auto t1 = Clock::now();
        for (int i = 1; i <= kMoves; ++i) bare->draw(at(middle, i));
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
    }
    leave();
}
BENCHMARK(BM_ShampooMovesAgainstTheBareCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
