/*
 * Drives a scheduler by hand with chosen time steps, so no test depends on real time. Callbacks
 * are registered against a target address, mostly that of a local int used purely as an identity,
 * and append to a log or bump a counter that is compared after update(). Timers are found by
 * target plus a string key or member function; per-frame updates are found by target alone, run in
 * priority order and come before the timers. Several tests change the scheduler from inside a
 * callback, which fixes what an update in progress may still call.
 */
#include "engine/2d/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::kRepeatForever;
using engine::Scheduler;

// A plain reference-counted target that records selector calls.
class Counter : public engine::Ref {
public:
    Counter() = default;
    void tick(float) { ++ticks; }
    int ticks = 0;
};

struct TimerCase {
    const char* name;
    // Zero means a fire on every update.
    float interval;
    // Counts the fires after the first one: 0 gives one fire, 2 gives three.
    unsigned int repeat;
    // When above zero it takes the place of the first interval rather than adding to it.
    float delay;
    float dt;
    int frames;
    std::vector<int> fireFrames;  // 1-based frame of each fire (a frame may repeat when catching up)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimerCase; failures then show the case name instead of raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class SchedulerTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimers, FireOnTheFramesTheirTimingGives) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    // The lambda holds frame by reference, so each fire records the frame whose update is running.
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false, "t");
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(c.dt);
    EXPECT_EQ(fired, c.fireFrames);
    bool endless = c.repeat == kRepeatForever;
    // This holds only if a finite case is given enough frames to make its last fire.
    EXPECT_EQ(scheduler.isScheduled("t", &target), endless) << "a finished timer is gone, an endless one stays";
}

std::vector<int> repeated(int frame, int times) { return std::vector<int>(static_cast<size_t>(times), frame); }
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// In delayThenInterval, steps of 0.1 reach the 0.3 delay on frame 3 and the 0.5 interval five
// frames later, on frame 8. In catchUpStopsAtRepeat, one second holds ten intervals of 0.1, but
// repeat 3 allows 1 + 3 = 4 fires, all on frame 1. The last argument turns each name into part of
// the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Timings, SchedulerTimers,
    ::testing::Values(
        // Catch-up: an interval shorter than the frame fires once per elapsed interval.
        TimerCase{"hundredthInOneSecondFrame", 0.01f, kRepeatForever, 0.f, 1.f, 1, repeated(1, 100)},
        TimerCase{"everyFrame", 0.f, kRepeatForever, 0.f, 0.1f, 4, range(1, 4)},
        TimerCase{"halfSecondRepeatTwice", 0.5f, 2, 0.f, 0.25f, 12, {2, 4, 6}},
        TimerCase{"onceAfterDelay", 0.f, 0, 1.f, 0.25f, 8, {4}},
        TimerCase{"delayThenInterval", 0.5f, 1, 0.3f, 0.1f, 20, {3, 8}},
        TimerCase{"repeatZeroFiresOnce", 0.2f, 0, 0.f, 0.1f, 10, {2}},
        TimerCase{"catchUpStopsAtRepeat", 0.1f, 3, 0.f, 1.f, 2, repeated(1, 4)},
        TimerCase{"onceWithoutDelayNextUpdate", 0.f, 0, 0.f, 0.1f, 3, {1}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, HundredthTimerFiresHundredTimesInASecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144, 1000}) {
        Scheduler scheduler;
        int target = 0, fires = 0;
        scheduler.schedule([&](float) { ++fires; }, &target, 0.01f, false, "t");
        // Time left over after a fire has to carry into the next frame. At 30 fps a frame holds
        // three and a third intervals, so dropping the rest would give 90 fires instead of 100.
        // Rounding in the summed steps mustn't lose the last fire either.
        for (int i = 0; i < fps; ++i) scheduler.update(1.f / static_cast<float>(fps));
        EXPECT_EQ(fires, 100) << fps << " fps";
    }
}

TEST(Scheduler, SameKeyReplacesTheTimerAndRestartsItsDelay) {
    Scheduler scheduler;
    int target = 0, other = 0;
    std::vector<std::string> fired;
    scheduler.schedule([&](float) { fired.push_back("first"); }, &target, 0.f, 0, 1.f, false, "k");
    scheduler.update(0.75f);
    scheduler.schedule([&](float) { fired.push_back("second"); }, &target, 0.f, 0, 1.f, false, "k");
    // The same key on another target is a separate timer and replaces nothing.
    scheduler.schedule([&](float) { fired.push_back("other"); }, &other, 0.f, 0, 1.f, false, "k");
    scheduler.update(0.5f);  // 1.25 s after the first schedule: the replaced one would have fired
    EXPECT_TRUE(fired.empty());
    // Now 1.0 s has passed since the second schedule, so both waiting timers fire, in target
    // order.
    scheduler.update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"second", "other"}));
}

TEST(Scheduler, SelectorTimersAreKeyedByFunctionAndReplaceToo) {
    Scheduler scheduler;
    // Created with new, so the test owns one reference and gives it back at the end, after the
    // timer is unscheduled.
    auto* counter = new Counter();
    scheduler.schedule(schedule_selector(Counter::tick), counter, 0.5f, false);
    scheduler.schedule(schedule_selector(Counter::tick), counter, 0.25f, false);  // replaces
    EXPECT_TRUE(scheduler.isScheduled(schedule_selector(Counter::tick), counter));
    scheduler.update(1.f);
    // One second at 0.25 gives 4 fires. Keeping the old 0.5 interval would give 2, and keeping
    // both timers 6.
    EXPECT_EQ(counter->ticks, 4);
    scheduler.unschedule(schedule_selector(Counter::tick), counter);
    EXPECT_FALSE(scheduler.isScheduled(schedule_selector(Counter::tick), counter));
    scheduler.update(1.f);
    EXPECT_EQ(counter->ticks, 4);
    counter->release();
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthers) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int aFires = 0, bFires = 0, cFires = 0;
    scheduler.schedule(
        [&](float) {
            ++aFires;
            // The callback goes on using its captures after removing itself, so the scheduler has
            // to keep the running function alive until it returns.
            scheduler.unschedule("self", &a);  // itself, while running
            scheduler.unschedule("c", &a);     // a later timer of the same target
            scheduler.unscheduleAllForTarget(&b);  // a later target
        },
        &a, 0.f, false, "self");
    scheduler.schedule([&](float) { ++cFires; }, &a, 0.f, false, "c");
    scheduler.schedule([&](float) { ++bFires; }, &b, 0.f, false, "b");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(aFires, 1);
    // The timers "b" and "c" were due in the first update too; removal must take effect within
    // that update, not just from the next one.
    EXPECT_EQ(bFires, 0);
    EXPECT_EQ(cFires, 0);
    EXPECT_FALSE(scheduler.isScheduled("self", &a));
}

TEST(Scheduler, CatchUpStopsWhenTheCallbackUnschedulesItself) {
    Scheduler scheduler;
    int target = 0, fires = 0;
    scheduler.schedule(
        [&](float) {
            // One second holds a hundred intervals of 0.01, so the catch-up loop has to look after
            // each fire whether the timer still exists.
            if (++fires == 3) scheduler.unschedule("t", &target);
        },
        &target, 0.01f, false, "t");
    scheduler.update(1.f);
    EXPECT_EQ(fires, 3);
}

TEST(Scheduler, TimerScheduledInsideACallbackStartsOnTheNextUpdate) {
    Scheduler scheduler;
    int target = 0, later = 0;
    std::vector<std::string> fired;
    scheduler.schedule(
        [&](float) {
            // This runs during the timer's only fire. The new timer under the same key must
            // survive the clean-up of the finished one, and neither new timer may join the update
            // in progress.
            fired.push_back("once");
            // The same key again from inside its own last fire, and a new target.
            scheduler.schedule([&](float) { fired.push_back("again"); }, &target, 0.f, 0, 0.f, false, "k");
            scheduler.schedule([&](float) { fired.push_back("later"); }, &later, 0.f, 0, 0.f, false, "l");
        },
        &target, 0.f, 0, 0.f, false, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"once"}));
    scheduler.update(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"once", "again", "later"}));
}

TEST(Scheduler, PausedTargetsKeepTheirTimersWithoutFiring) {
    Scheduler scheduler;
    int running = 0, paused = 0;
    int runningFires = 0, pausedFires = 0;
    scheduler.schedule([&](float) { ++runningFires; }, &running, 0.f, false, "t");
    // Passing true registers the target as paused from the start.
    scheduler.schedule([&](float) { ++pausedFires; }, &paused, 0.f, true, "t");
    scheduler.update(0.1f);
    EXPECT_EQ(runningFires, 1);
    EXPECT_EQ(pausedFires, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&paused));

    scheduler.pauseTarget(&running);
    scheduler.resumeTarget(&paused);
    scheduler.update(0.1f);
    EXPECT_EQ(runningFires, 1);
    EXPECT_EQ(pausedFires, 1);
    // Pausing stops the fires but leaves the timer registered, so resuming needs no new schedule
    // call.
    EXPECT_TRUE(scheduler.isScheduled("t", &running));
}

TEST(Scheduler, PausedTimeDoesNotCountTowardsATimer) {
    Scheduler scheduler;
    int target = 0, fires = 0;
    scheduler.schedule([&](float) { ++fires; }, &target, 0.f, 0, 1.f, false, "t");
    scheduler.update(0.5f);
    scheduler.pauseTarget(&target);
    // These 5 s fall in the pause and add nothing: the 1 s delay is made of 0.5 before it and 0.4
    // + 0.1 after it.
    scheduler.update(5.f);
    scheduler.resumeTarget(&target);
    scheduler.update(0.4f);
    EXPECT_EQ(fires, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(fires, 1);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalAndMayRemoveEachOther) {
    Scheduler scheduler;
    int sys = 0, a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> order;
    // Registered first but at priority 5, so it still runs after the priority 0 callback; arrival
    // decides only between equals, here "b" before "c".
    scheduler.scheduleUpdate([&](float) { order.push_back("b"); }, &b, 5, false);
    scheduler.scheduleUpdate(
        [&](float) {
            order.push_back("a");
            // The "d" callback is still waiting for its turn in this update and must be skipped,
            // so it never appears in the log.
            scheduler.unscheduleUpdate(&d);
            scheduler.unscheduleUpdate(&a);
        },
        &a, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("c"); }, &c, 5, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("d"); }, &d, 7, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("sys"); }, &sys, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"sys", "a", "b", "c", "sys", "b", "c"}));
}

TEST(Scheduler, UnscheduleAllLeavesSystemUpdates) {
    Scheduler scheduler;
    int sys = 0, user = 0;
    int sysRuns = 0, userRuns = 0;
    scheduler.scheduleUpdate([&](float) { ++sysRuns; }, &sys, Scheduler::PRIORITY_SYSTEM, false);
    scheduler.scheduleUpdate([&](float) { ++userRuns; }, &user, 0, false);
    scheduler.schedule([&](float) { ++userRuns; }, &user, 0.f, false, "t");
    // Drops both the user's update and its timer; only the update at PRIORITY_SYSTEM is spared.
    scheduler.unscheduleAll();
    scheduler.update(0.1f);
    EXPECT_EQ(sysRuns, 1);
    EXPECT_EQ(userRuns, 0);
    EXPECT_FALSE(scheduler.isScheduled("t", &user));
}

TEST(Scheduler, TimeScaleStretchesEveryDelta) {
    Scheduler scheduler;
    int target = 0;
    float seen = 0.f;
    int fires = 0;
    scheduler.setTimeScale(2.f);
    scheduler.scheduleUpdate([&](float dt) { seen = dt; }, &target, 0, false);
    scheduler.schedule([&](float) { ++fires; }, &target, 0.f, 0, 1.f, false, "t");
    // The callback receives 0.5 * 2 = 1.0, and the same scaled step uses up the timer's whole 1 s
    // delay.
    scheduler.update(0.5f);
    EXPECT_FLOAT_EQ(seen, 1.f);
    EXPECT_EQ(fires, 1);
}

TEST(Scheduler, AnUpdateRunFromACallbackWorksOnItsOwnSnapshot) {
    Scheduler scheduler;
    int a = 0, b = 0, u = 0;
    bool nested = false;
    std::vector<std::string> order;
    scheduler.scheduleUpdate([&](float) { order.push_back("u"); }, &u, 0, false);
    scheduler.schedule(
        [&](float) {
            order.push_back("a");
            // Ends the inner call here; without it each update would start another without end.
            if (nested) return;
            nested = true;
            scheduler.update(0.1f);
            order.push_back("a-back");
        },
        &a, 0.f, false, "a");
    scheduler.schedule([&](float) { order.push_back("b"); }, &b, 0.f, false, "b");
    scheduler.update(0.1f);
    // The inner update runs a full round of u, a and b. The outer one then goes on with its own
    // list, so "b" runs again after "a-back" rather than counting as done.
    EXPECT_EQ(order, (std::vector<std::string>{"u", "a", "u", "a", "b", "a-back", "b"}));
}

TEST(Scheduler, WhatACallbackHoldsIsLetGoWhenTheUpdateEnds) {
    // The snapshots an update works on are kept for their storage, not for what they point to.
    Scheduler scheduler;
    int target = 0;
    auto held = std::make_shared<int>(0);
    // Both callbacks capture held by value, so each keeps its own share of the pointer for as long
    // as the scheduler stores the function.
    scheduler.schedule([&scheduler, &target, held](float) { scheduler.unschedule("once", &target); }, &target, 0.f,
                       false, "once");
    scheduler.scheduleUpdate([&scheduler, &target, held](float) { scheduler.unscheduleUpdate(&target); }, &target, 0,
                             false);
    scheduler.update(0.1f);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
    // Only the local pointer is left. A callback still sitting in a kept snapshot would hold the
    // count above one.
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
