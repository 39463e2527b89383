// One frame of the action manager with 2,000 running actions.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"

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

}  // namespace

BENCHMARK(BM_Update2000Moves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update2000Mixed)->Unit(benchmark::kMicrosecond);
