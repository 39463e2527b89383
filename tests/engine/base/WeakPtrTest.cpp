#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"

using namespace engine;

namespace {
struct Thing : Ref {
    std::function<void(Thing*)> onDestroy;
    int value = 7;
    bool init() { return true; }
    ~Thing() override {
        if (onDestroy) onDestroy(this);
    }
};

// A second base ahead of Ref moves the Ref part away from the object's address.
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
struct Mixed : Other, Ref {
    bool init() { return true; }
};
}  // namespace

TEST(WeakPtr, NullOnceTheLastReferenceGoesCopiesAndMovesIncluded) {
    AutoreleasePool::getInstance()->clear();
    auto* thing = new Thing();
    WeakPtr<Thing> a(thing);
    WeakPtr<Thing> b = a;
    WeakPtr<Thing> c;
    c = b;
    WeakPtr<Thing> moved(std::move(c));
    EXPECT_EQ(a.get(), thing);
    EXPECT_EQ(moved.get(), thing);
    EXPECT_EQ(c.get(), nullptr);
    EXPECT_EQ(thing->getReferenceCount(), 1u) << "a weak pointer holds no reference";
    thing->retain();
    thing->release();
    EXPECT_EQ(b.get(), thing);
    thing->release();
    for (const WeakPtr<Thing>* p : {&a, &b, &moved}) {
        EXPECT_EQ(p->get(), nullptr);
        EXPECT_TRUE(p->expired());
    }
    WeakPtr<Thing> late = a;  // copied after the end: still null
    EXPECT_EQ(late.get(), nullptr);
}

TEST(WeakPtr, NullInsideTheDestructorsAndThroughAutorelease) {
    AutoreleasePool::getInstance()->clear();
    Thing* thing = createObject<Thing>();
    WeakPtr<Thing> weak(thing);
    Thing* seen = thing;
    thing->onDestroy = [&](Thing*) { seen = weak.get(); };
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(seen, nullptr) << "a destructor that reads its own weak pointers sees the object gone";
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(WeakPtr, OutlivedPointersAndReassignmentFreeTheirLink) {
    // Run under the address sanitizer: each of these would read or leak a freed link if the
    // counts were wrong.
    std::vector<WeakPtr<Thing>> many;
    {
        RefPtr<Thing> held(new Thing(), adoptRef);
        for (int i = 0; i < 5; ++i) many.emplace_back(held.get());
        const WeakPtr<Thing>& same = many[0];
        many[0] = same;  // self-assignment keeps it
        EXPECT_EQ(many[0].get(), held.get());
        RefPtr<Thing> other(new Thing(), adoptRef);
        many[1] = other.get();
        EXPECT_EQ(many[1].get(), other.get());
        many[2].reset();
        EXPECT_EQ(many[2].get(), nullptr);
        EXPECT_FALSE(many[2].expired());
    }
    for (const auto& weak : many) EXPECT_EQ(weak.get(), nullptr);
    many.clear();
    // An object with weak pointers that all went first frees its link with itself.
    auto* thing = new Thing();
    { WeakPtr<Thing> brief(thing); }
    thing->release();
}

TEST(WeakPtr, GivesTheObjectAddressWhenRefIsNotTheFirstBase) {
    auto* mixed = new Mixed();
    WeakPtr<Mixed> weak(mixed);
    EXPECT_EQ(weak.get(), mixed);
    EXPECT_EQ(weak.get()->pad, 0);
    mixed->release();
    EXPECT_EQ(weak.get(), nullptr);
}
