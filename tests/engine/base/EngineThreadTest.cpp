#include <gtest/gtest.h>

#include <thread>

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
    t.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(EngineThread::drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(EngineThread::drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
