/*
 * Exercises a static work queue: post() stores a callable from whichever thread calls it, and
 * drain() runs the waiting ones on its caller's thread and returns how many ran. The tests pin
 * down ordering, nested drains and posting during a drain. Each starts with clear(), since the
 * queue is shared between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"

using namespace engine;

TEST(EngineThread, PostedWorkRunsOnLaterDrainNeverInline) {
    EngineThread::clear();
    std::vector<int> order;
    EngineThread::post([&] {
        order.push_back(1);
        EngineThread::post([&] { order.push_back(3); });  // posted while draining: next drain
    });
    std::thread t([&] { EngineThread::post([&] { order.push_back(2); }); });
    // Joining before the drain guarantees that 2 is queued, behind 1.
    t.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(EngineThread::drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(EngineThread::drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(EngineThread, ADrainInsideADrainRunsWhatWasPostedSoFar) {
    EngineThread::clear();
    std::vector<int> order;
    auto held = std::make_shared<int>(0);
    EngineThread::post([&order, held] {
        order.push_back(1);
        EngineThread::post([&order] { order.push_back(3); });
        // Runs only the 3 just posted; 2 already belongs to the outer drain's batch and waits
        // until this callable returns.
        EXPECT_EQ(EngineThread::drain(), 1u);
        order.push_back(4);
    });
    EngineThread::post([&order] { order.push_back(2); });
    // Counts its own two callables, not the one run by the nested drain.
    EXPECT_EQ(EngineThread::drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2}));
    // Storage is kept between drains, what ran in it is not.
    EXPECT_EQ(held.use_count(), 1);
    for (int i = 5; i < 8; ++i) EngineThread::post([&order, i] { order.push_back(i); });
    EXPECT_EQ(EngineThread::drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2, 5, 6, 7}));
    EXPECT_EQ(EngineThread::pending(), 0u);
}

TEST(EngineThread, PostsFromManyThreadsWhileDrainingAllRunInEachThreadsOrder) {
    EngineThread::clear();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);  // written by the draining thread only
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&seen, t] {
            for (int i = 0; i < kEach; ++i) EngineThread::post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Draining starts before the posters are joined, so posts and drains can overlap; the loop
    // ends once 2000 callables have run.
    size_t ran = 0;
    while (ran < size_t(kThreads) * kEach) ran += EngineThread::drain();
    for (auto& p : posters) p.join();
    EXPECT_EQ(ran, size_t(kThreads) * kEach);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        // Order is checked within each poster only, as interleaving between threads is
        // unspecified.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
}
