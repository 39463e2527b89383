// A steady frame allocates nothing: posted work, per-frame updates, timers, actions and the draw
// of a coloured layer and a sprite all run on storage kept from earlier frames. The program
// replaces operator new to count what the test's own thread allocates (GL driver threads are
// not counted), which is why it is a program of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "../../renderer/GLTestSupport.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"

// Every form of operator new is replaced, so that each delete frees what one of ours gave (the
// GL driver uses the nothrow ones). They take their memory from malloc; GCC cannot see that the
// matching deletes free it there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local bool t_counting = false;
thread_local long long t_allocations = 0;

void* counted(std::size_t size, std::size_t alignment = 0) {
    if (t_counting) ++t_allocations;
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t))
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return std::malloc(size);
}
void* countedOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = counted(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new(std::size_t n, std::align_val_t a) { return countedOrThrow(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedOrThrow(n, std::size_t(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(n, std::size_t(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

namespace {

// A node counting its per-frame updates.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* n = new Ticker();
        n->init();
        n->autorelease();
        return n;
    }
    void update(float) override { ++updates; }
    int updates = 0;
};

// Work that posts itself again each time it runs, as a host callback arriving every frame would.
struct Reposting {
    int runs = 0;
    void post() {
        EngineThread::post([this] {
            ++runs;
            post();
        });
    }
};

class SteadyFrameAllocations : public enginetest::SceneTest {
protected:
    // Allocations made by `frames` frames, each drawn.
    long long countFrames(int frames) {
        t_allocations = 0;
        t_counting = true;
        for (int i = 0; i < frames; ++i) {
            director->redrawNextFrame();
            frame();
        }
        t_counting = false;
        return t_allocations;
    }
};

}  // namespace

TEST_F(SteadyFrameAllocations, CountingSeesAnAllocation) {
    t_allocations = 0;
    t_counting = true;
    auto* kept = new int(1);
    t_counting = false;
    delete kept;
    EXPECT_EQ(t_allocations, 1);
}

TEST_F(SteadyFrameAllocations, ABusyFrameAllocatesNothingOnceWarm) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(40, 160, 255, 255)));
    Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 200, 0, 255)));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    int everyFrame = 0, twiceASecond = 0;
    ticker->schedule([&](float) { ++everyFrame; }, "every frame");
    ticker->schedule([&](float) { ++twiceASecond; }, 0.5f, "twice a second");
    Reposting work;
    work.post();

    for (int i = 0; i < 10; ++i) frame();  // first draws build programs and grow buffers
    const unsigned long long drawCalls = r()->getDrawCallCount();
    const int runs = work.runs, updates = ticker->updates, fires = everyFrame, halfSeconds = twiceASecond;

    EXPECT_EQ(countFrames(120), 0);

    // Everything did run in the counted frames.
    EXPECT_EQ(work.runs - runs, 120);
    EXPECT_EQ(ticker->updates - updates, 120);
    EXPECT_EQ(everyFrame - fires, 120);
    EXPECT_EQ(twiceASecond - halfSeconds, 4);
    EXPECT_GE(r()->getDrawCallCount() - drawCalls, 120u);
    EXPECT_NE(sprite->getRotation(), 0.f);
    EngineThread::clear();
}
