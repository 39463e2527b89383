/*
 * Shows that eight threads racing for the first getInstance call all receive one Counter, built
 * once. The compile-time checks keep other code from constructing or copying it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "SingleTon.h"

namespace {
int g_constructed = 0;

class Counter : public SingleTon<Counter> {
    // The constructor is private, so the base needs this to build the object.
    friend class SingleTon<Counter>;
    Counter() { ++g_constructed; }

public:
    int value = 0;
};
}  // namespace

static_assert(std::has_virtual_destructor_v<SingleTon<Counter>>, "a polymorphic base");
static_assert(!std::is_constructible_v<Counter>, "made only through getInstance");
static_assert(!std::is_copy_constructible_v<Counter>);

TEST(SingleTon, FirstCallsFromManyThreadsBuildOneInstance) {
    std::vector<Counter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, and the joins come before the reads.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = Counter::getInstance(); });
    for (auto& t : threads) t.join();
    for (Counter* p : seen) EXPECT_EQ(p, seen[0]);
    Counter::getInstance()->value = 7;
    EXPECT_EQ(SingleTon<Counter>::getInstance()->value, 7);
    EXPECT_EQ(g_constructed, 1);
}
