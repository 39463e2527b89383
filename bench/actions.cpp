// One frame of the action manager with 2,000 running actions. And the tool effects: one action
// step of 20 tools left pulsing or swaying by their effects, and the effect objects and actions of
// one touch cycle, with the allocations each makes (headless EGL on llvmpipe for the tools' images).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

// Every allocation of the process is counted, so a step can say how many it made.
#define BENCH_COUNT_ALLOCATIONS
#include "BenchSupport.h"
#include "EffectShapes.h"
#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"

using namespace engine;

namespace {

constexpr int kActions = 2000;

// One action per node; `mixed` picks a different composite for each node, the way a busy scene
// runs hops, pulses and fades side by side.
void runFrames(benchmark::State& state, bool mixed) {
    RefPtr<ActionManager> manager(new ActionManager());
    manager->release();
    std::vector<RefPtr<Node>> nodes;
    nodes.reserve(kActions);
    int calls = 0;
    for (int i = 0; i < kActions; ++i) {
        RefPtr<Node> node = Node::create();
        ActionInterval* action = nullptr;
        switch (mixed ? i % 4 : 0) {
            case 0:
                action = Sequence::create(MoveBy::create(1.f, Vec2(10, 0)), MoveBy::create(1.f, Vec2(-10, 0)), nullptr);
                break;
            case 1:
                action = Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)), RotateBy::create(1.f, 90.f),
                                       nullptr);
                break;
            case 2:
                action = Sequence::create(JumpBy::create(0.7f, Vec2(0, 0), 30.f, 2), FadeTo::create(0.3f, 128),
                                          CallFunc::create([&calls] { ++calls; }), nullptr);
                break;
            default:
                action = EaseInOut::create(TintTo::create(1.3f, 10, 200, 30), 2.f);
                break;
        }
        manager->addAction(RepeatForever::create(action), node, false);
        nodes.push_back(node);
    }
    AutoreleasePool::getInstance()->clear();
    for (auto _ : state) {
        manager->update(1.f / 60.f);
        benchmark::ClobberMemory();
    }
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    state.SetItemsProcessed(state.iterations() * kActions);
    benchmark::DoNotOptimize(calls);
}

void BM_Update2000Moves(benchmark::State& state) { runFrames(state, false); }
void BM_Update2000Mixed(benchmark::State& state) { runFrames(state, true); }

// --- tool effects ----------------------------------------------------------------------------

// A headless view, three tool images and a running scene with the tool manager on it.
Scene* toolScene() {
    setUpToolImages("bs-bench-effects");
    log::setEcho(false);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(1.f / 60.f);
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->registerManager(scene, 49);
    return scene;
}

Tool* effectTool(Scene* scene, int i) {
    Tool* tool = Tool::create("n.png", "s.png", "u.png");
    tool->setPosition(Vec2(60.f + 100.f * static_cast<float>(i % 5), 200.f + 150.f * static_cast<float>(i / 5)));
    scene->addChild(tool);
    tool->saveOriginPos();
    return tool;
}

// Twenty tools, half marked by the endless pulse of a "Next" member, half swaying as an active
// tool's select sprite does; one action step of them all.
void BM_Step20ToolsPulsingOrSwaying(benchmark::State& state) {
    Scene* scene = toolScene();
    for (int i = 0; i < 20; ++i) {
        Tool* tool = effectTool(scene, i);
        if (i % 2 == 0) {
            EffectShapes::pulse(tool->getNormalSprite(), EffectShapes::kPulseLow, EffectShapes::kPulseFade);
        } else {
            EffectShapes::sway(tool->getSelectSprite(), 20.f, 0.5f);
        }
    }
    AutoreleasePool::getInstance()->clear();
    ActionManager* actions = Director::getInstance()->getActionManager();
    long long steps = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        actions->update(1.f / 60.f);
        allocations += g_allocations.load() - before;
        ++steps;
    }
    state.counters["actions"] = static_cast<double>(actions->getNumberOfRunningActions());
    state.counters["allocations_per_step"] = steps ? double(allocations) / double(steps) : 0.0;
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
}

// The effects of one touch cycle on a tool with a current touch, created by name through the
// manager and run, with the actions they start: a use (pick-up, then use) or a tap (pick-up, then
// the click's hop and blink). The actions are stopped outside the timing.
void touchCycle(benchmark::State& state, const char* second, bool click) {
    Scene* scene = toolScene();
    ToolManager* manager = ToolManager::getInstance();
    Tool* tool = effectTool(scene, 0);
    RefPtr<Touch> touch(new Touch(), adoptRef);
    touch->setTouchInfo(0, Vec2(300, 500));
    tool->setCurrentTouch(touch.get());
    const int before = manager->addBeforeEffect("Before_1");
    const int then = click ? manager->addClickEffect(second) : manager->addUsingEffect(second);
    const std::vector<std::string>& thenNames = click ? manager->getClickNames() : manager->getUsingNames();
    ActionManager* actions = Director::getInstance()->getActionManager();
    long long cycles = 0, allocations = 0, started = 0;
    for (auto _ : state) {
        const long long count = g_allocations.load();
        manager->executeEffect(tool, before, manager->getBeforeNames(), false);
        manager->executeEffect(tool, then, thenNames, false);
        allocations += g_allocations.load() - count;
        ++cycles;
        state.PauseTiming();
        started += static_cast<long long>(actions->getNumberOfRunningActions());
        tool->stopToolAction();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["actions_left"] = cycles ? double(started) / double(cycles) : 0.0;
    state.counters["allocations_per_cycle"] = cycles ? double(allocations) / double(cycles) : 0.0;
    ToolManager::getInstance()->clear(true);
    Director::getInstance()->reset();
}

void BM_UseCycleEffects(benchmark::State& state) { touchCycle(state, "UsingShadow_3", false); }
void BM_TapCycleEffects(benchmark::State& state) { touchCycle(state, "ClickShadow_1", true); }

}  // namespace

BENCHMARK(BM_Update2000Moves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update2000Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step20ToolsPulsingOrSwaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UseCycleEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapCycleEffects)->Unit(benchmark::kMicrosecond);
