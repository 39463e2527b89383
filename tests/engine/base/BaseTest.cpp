/*
 * Checks the engine's base layer: reference counting, rectangle and transform math, point parsing,
 * log capture, the replaceable clock and seeded random numbers. Several tests work on state shared
 * by the whole process, such as the autorelease pool, captured log records, the installed clock
 * and the random seed. They therefore bring that state to a known point before measuring, and the
 * log and clock tests undo their setup at the end.
 */
#include <gtest/gtest.h>

#include "android/log.h"
#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/base/Mat4.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "tests/support/ExpectAsserts.h"

using namespace engine;

namespace {
// Tallies live instances, so a test can prove destruction without touching a pointer that may
// already dangle.
struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilPoolDrainUnlessRetained) {
    AutoreleasePool::getInstance()->clear();
    Counted* kept = createObject<Counted>();
    Counted* dropped = createObject<Counted>();
    // Raises kept from 1 to 2. The pool's drain takes one back from each object, leaving kept at 1
    // and destroying dropped.
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
    (void)dropped;
}

TEST(Ref, ContainersAndHandleRetain) {
    AutoreleasePool::getInstance()->clear();
    Counted* a = createObject<Counted>();
    {
        Vector<Counted*> v;
        v.pushBack(a);
        Map<std::string, Counted*> m;
        m.insert("a", a);
        RefPtr<Counted> h(a);
        // One reference each from the pool, the vector, the map and the handle; draining the pool
        // leaves 3.
        EXPECT_EQ(a->getReferenceCount(), 4u);
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(a->getReferenceCount(), 3u);
        m.insert("a", a);  // replacing with itself keeps the count
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // Gives up the vector's reference; the map and handle release theirs at the closing brace,
        // which destroys the object.
        v.eraseObject(a);
        EXPECT_EQ(m.at("missing"), nullptr);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Geometry, RectEdgesAndUnion) {
    Rect r(0, 0, 10, 10);
    // Edges count as inside, at the far corner too.
    struct Case { Vec2 p; bool inside; } cases[] = {
        {{0, 0}, true}, {{10, 10}, true}, {{10, 5}, true}, {{10.01f, 5}, false}, {{-0.01f, 5}, false}};
    for (auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));   // touching corners
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // x runs from -5 to 10 and y from 0 to 25, hence a size of 15 by 25.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 5, 2, 20)), Rect(-5, 0, 15, 25));
    EXPECT_EQ(r.intersection(Rect(20, 20, 1, 1)), Rect::ZERO);
}

TEST(Geometry, PointFromString) {
    struct Case { const char* text; Vec2 p; bool valid; } cases[] = {
        {"{1,2}", {1, 2}, true}, {"{ -3.5 , 4 }", {-3.5f, 4}, true}, {"", {0, 0}, false}, {"{1}", {0, 0}, false},
        {"junk", {0, 0}, false}, {"{a,2}", {0, 0}, false}, {"{0.5,0}", {0.5f, 0}, true}};
    for (auto& c : cases) {
        EXPECT_EQ(pointFromString(c.text), c.p) << c.text;
        // Starts at a value no case expects, so a failed parse must itself write (0, 0).
        Vec2 out(9, 9);
        EXPECT_EQ(parsePoint(c.text, out), c.valid) << c.text;
        EXPECT_EQ(out, c.p) << c.text;
    }
}

TEST(Geometry, AffineAndMatrixAgree) {
    // The last call acts on the point first: (1, 1) scales to (2, 3), turns to (-3, 2), then moves
    // to (7, 22).
    AffineTransform t = AffineTransform::IDENTITY.translate(10, 20).rotate(degreesToRadians(90)).scale(2, 3);
    Vec2 p = t.apply({1, 1});
    EXPECT_NEAR(p.x, 10 - 3, 1e-4);
    EXPECT_NEAR(p.y, 20 + 2, 1e-4);
    Vec2 back = t.invert().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    Mat4 m = Mat4::fromAffine(t);
    Vec2 q = m.transformPoint(Vec2{1, 1});
    EXPECT_NEAR(q.x, p.x, 1e-4);
    Vec2 r = m.getInversed().transformPoint(q);
    EXPECT_NEAR(r.y, 1, 1e-4);
    // concat: child then parent
    AffineTransform parent = AffineTransform::IDENTITY.translate(100, 0);
    // t acts first, then parent: x goes from 7 to 107.
    Vec2 w = t.concat(parent).apply({1, 1});
    EXPECT_NEAR(w.x, p.x + 100, 1e-4);
}

TEST(Log, CaptureAndAndroidStandIn) {
    log::startCapture();
    log::clearCaptured();
    __android_log_print(ANDROID_LOG_ERROR, "from jni", "value %d 中文", 7);
    int before = assertFailureCount();
    enginetest::ExpectAsserts expect(1);
    ENGINE_ASSERT(1 == 2, "numbers differ");
    EXPECT_EQ(assertFailureCount(), before + 1);
    EXPECT_TRUE(log::capturedContains("value 7 中文", "from jni"));
    EXPECT_TRUE(log::capturedContains("numbers differ"));
    auto records = log::captured();
    ASSERT_FALSE(records.empty());
    // The Android call logged before the assert, so its record comes first.
    EXPECT_EQ(records.front().priority, LogPriority::Error);
    log::stopCapture();
}

TEST(Clock, ManualClockIsInstalledAndRestored) {
    ManualClock manual(5.0, 1000.0);
    Clock::install(&manual);
    manual.advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::get()->steadySeconds(), 6.5);
    EXPECT_DOUBLE_EQ(Clock::get()->wallSeconds(), 1001.5);
    // Must run before manual goes out of scope, because the clock was installed by address.
    Clock::install(nullptr);
    EXPECT_GT(Clock::get()->wallSeconds(), 1.7e9);
}

TEST(Random, FixedSeedRepeats) {
    Random::seed(42);
    int a[5];
    for (int& v : a) v = Random::intInRange(0, 99);
    // Drawn after the five values; the replay below keeps the same order, so std::rand must follow
    // the seed too.
    int r1 = std::rand();
    Random::seed(42);
    for (int v : a) EXPECT_EQ(Random::intInRange(0, 99), v);
    EXPECT_EQ(std::rand(), r1);
    EXPECT_EQ(Random::intInRange(5, 5), 5);
}
