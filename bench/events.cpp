// Dispatch cost of touches and custom events.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/2d/Node.h"
#include "engine/events/Touch.h"
#include "engine/base/Ref.h"

using namespace engine;

namespace {

// 200 running nodes in a few z layers, each with one listener; claim decides what began answers.
struct TouchScene {
    explicit TouchScene(bool claim) {
        dispatcher = new EventDispatcher();
        root = Node::create();
        // The reference taken here keeps the root alive when the pool is cleared below; the
        // destructor gives it back.
        root->retain();
        for (int i = 0; i < 200; ++i) {
            Node* node = Node::create();
            // The z order runs from -3 to 3 and repeats every seven nodes: i = 0 gives -3, i = 6
            // gives 3, i = 7 gives -3 again.
            root->addChild(node, i % 7 - 3);
            auto* l = EventListenerTouchOneByOne::create();
            // A claiming listener must not swallow, or the touch would stop there and the 200 per
            // dispatch counted below would be wrong.
            l->setSwallowTouches(false);
            // The callbacks hold this scene's address, so a TouchScene must not be copied or moved
            // once built.
            l->onTouchBegan = [this, claim](Touch*, Event*) { ++calls; return claim; };
            l->onTouchMoved = [this](Touch*, Event*) { ++calls; };
            l->onTouchEnded = [this](Touch*, Event*) { ++calls; };
            dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        }
        root->onEnter();
        AutoreleasePool::getInstance()->clear();
        touch.setTouchInfo(0, Vec2(5, 5));
        // The event is given the address of the member touch, so a later moveTo on it needs no new
        // setTouches.
        event.setTouches({&touch});
    }
    ~TouchScene() {
        root->onExit();
        root->release();
        dispatcher->release();
        AutoreleasePool::getInstance()->clear();
    }
    void dispatch(EventTouch::EventCode code) {
        event.setEventCode(code);
        dispatcher->dispatchEvent(&event);
    }

    EventDispatcher* dispatcher;
    Node* root;
    Touch touch;
    EventTouch event;
    long calls = 0;
};

// A touch offered to 200 listeners, none of which claims it.
void BM_TouchBeganTo200Listeners(benchmark::State& state) {
    TouchScene s(false);
    // BEGAN can repeat without an ENDED because every listener answers false and so none keeps the
    // touch.
    for (auto _ : state) s.dispatch(EventTouch::EventCode::BEGAN);
    benchmark::DoNotOptimize(s.calls);
    // An item is one listener reached: 1,000 iterations report 200,000 items.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TouchBeganTo200Listeners);

// The same after every draw-order change (the listeners are re-sorted each time).
void BM_TouchBeganTo200ListenersResorted(benchmark::State& state) {
    TouchScene s(false);
    for (auto _ : state) {
        // Marking the root is timed too, so the gap to the benchmark above is marking plus
        // sorting.
        s.dispatcher->setDirtyForNode(s.root);
        s.dispatch(EventTouch::EventCode::BEGAN);
    }
    benchmark::DoNotOptimize(s.calls);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TouchBeganTo200ListenersResorted);

// A move of a touch that all 200 listeners claimed without swallowing.
void BM_TouchMovedTo200Claimers(benchmark::State& state) {
    TouchScene s(true);
    // Sent once, untimed: moves go only to listeners that claimed the touch at its start.
    s.dispatch(EventTouch::EventCode::BEGAN);
    for (auto _ : state) {
        s.touch.moveTo(s.touch.getLocation() + Vec2(1, 0));
        s.dispatch(EventTouch::EventCode::MOVED);
    }
    benchmark::DoNotOptimize(s.calls);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TouchMovedTo200Claimers);

// A custom event dispatched by name to 10 listeners.
void BM_CustomEventTo10Listeners(benchmark::State& state) {
    auto* dispatcher = new EventDispatcher();
    long calls = 0;
    for (int i = 0; i < 10; ++i)
        dispatcher->addCustomEventListener("logic_move", [&calls](EventCustom* e) {
            // Adds 1 per call, as the payload's address is never null.
            calls += e->getUserData() != nullptr;
        });
    // A second name, never dispatched, so the dispatcher holds more than the one looked up.
    dispatcher->addCustomEventListener("logic_done", [](EventCustom*) {});
    AutoreleasePool::getInstance()->clear();
    int payload = 1;
    for (auto _ : state) dispatcher->dispatchCustomEvent("logic_move", &payload);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 10);
    // Released while calls, which the listeners capture by reference, is still in scope.
    dispatcher->release();
}
BENCHMARK(BM_CustomEventTo10Listeners);

}  // namespace
