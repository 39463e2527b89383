// The sticker's cost: one finger's move delivered to a held sticker among 10, 100 and 500 others on
// the same layer (the listeners' order already sorted, as after the first move), through the
// touch input and the event dispatcher as the view delivers it. Headless EGL on llvmpipe.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DecoSprite.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/events/TouchInput.h"

using namespace engine;

namespace {

void BM_MoveHeldSticker(benchmark::State& state) {
    setUpToolImages("bs-bench-deco");
    log::setEcho(false);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(1.f / 60.f);
    Node* clip = Node::create();
    scene->addChild(clip);
    const int count = static_cast<int>(state.range(0));
    DecoSprite* held = nullptr;
    for (int i = 0; i < count; ++i) {
        DecoSprite* s = DecoSprite::create("n.png");
        // 80 x 80 stickers on a grid of 7 x 10 places, stacked where there are more; the held one
        // has a place of its own above the grid.
        s->setPosition(Vec2(40.f + 90.f * float(i % 7), 40.f + 90.f * float(i / 7 % 10)));
        if (i == count / 2) s->setPosition(Vec2(320, 930));
        s->setactiveRect(Rect(0, 0, 640, 960));
        s->setTouchEnable(true);
        clip->addChild(s, 50);
        if (i == count / 2) held = s;
    }
    DecoSprite::resetDecoSelect();
    TouchInput* input = director->getTouchInput();
    const Vec2 at = held->getPosition();
    input->touchBegan(0, at);
    // The first move sorts the listeners again after the sticker came to the front.
    input->touchMoved(0, at + Vec2(1, 0));
    if (held->getHeldTouchCount() != 1) state.SkipWithError("the sticker was not taken");
    bool right = false;
    for (auto _ : state) {
        right = !right;
        input->touchMoved(0, at + Vec2(right ? 2.f : 1.f, 0));
    }
    input->touchEnded(0, at);
    state.SetLabel(std::to_string(count) + " stickers");
    director->reset();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_MoveHeldSticker)->Arg(10)->Arg(100)->Arg(500);

}  // namespace
