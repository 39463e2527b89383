/*
 * Checks the parts of NodeHelper that need no scene: random numbers and identifiers, date
 * conversion and formatting, text splitting, and the new-day and first-time answers kept in
 * UserDefault. Inputs that normally vary are replaced, with a fed number sequence for the random
 * source, a manual clock for the time and the TZ variable for the local zone. These replacements
 * are process-wide, so they have to be undone before the next test. The day tests depend on call
 * order, because an answer may store the state that the next one reads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>

#include "NodeHelper.h"
#include "TempAssets.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/support/ExpectAsserts.h"

namespace {

// Feeds NodeHelper a fixed sequence of "rand()" values, repeating the last one.
class NodeHelperRandom : public ::testing::Test {
protected:
    void SetUp() override {
        helper = NodeHelper::getInstance();
        // The failure count is global, so it starts from zero for the exact comparisons in the
        // tests.
        engine::resetAssertFailureCount();
        engine::log::setEcho(false);
    }
    void TearDown() override {
        helper->setRandomSource(nullptr);
        engine::log::setEcho(true);
    }
    // The list must not be empty, because front() is called on each draw. The queue sits behind a
    // shared pointer so that copies of the callback go on drawing from one sequence instead of
    // restarting their own.
    void feed(std::deque<int> values) {
        auto q = std::make_shared<std::deque<int>>(std::move(values));
        helper->setRandomSource([q] {
            int v = q->front();
            if (q->size() > 1) q->pop_front();
            return v;
        });
    }
    NodeHelper* helper = nullptr;
};

}  // namespace

TEST_F(NodeHelperRandom, RandomIntegersFollowTheModuloRule) {
    // The result is min + r % (max - min + 1). For 5 to 10 the range is 6, so 0 gives 5, 5 gives
    // 10 and 7 wraps to 6. For -3 to 3, 12345 % 7 is 4, which gives 1.
    feed({0, 5, 7, 12345, RAND_MAX});
    EXPECT_EQ(helper->randomI(5, 10), 5);
    EXPECT_EQ(helper->randomI(5, 10), 10);
    EXPECT_EQ(helper->randomI(5, 10), 6);
    EXPECT_EQ(helper->randomI(-3, 3), -3 + 12345 % 7);
    // The full int range has 2^32 values, more than an int can hold, so the width has to be
    // computed in a wider type.
    EXPECT_EQ(helper->randomI(INT_MIN, INT_MAX), INT_MIN + RAND_MAX);  // the range does not overflow
    EXPECT_EQ(helper->randomI(4, 4), 4);
    EXPECT_EQ(engine::assertFailureCount(), 0);

    enginetest::ExpectAsserts expect(1);
    engine::log::startCapture();
    EXPECT_EQ(helper->randomI(9, 2), 9);  // reported, no division by zero
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(engine::log::capturedContains("最小值大于最大值错误"));
    engine::log::stopCapture();
}

TEST_F(NodeHelperRandom, RandomDecimalsSpanOneWholeUnitBeyondMax) {
    // The value is min + (r % steps) / 10^digits, with steps = (max - min + 1) * 10^digits. For 5
    // to 10 with two digits that is 600 steps: r = 150 gives 5 + 1.50 = 6.5, and r = 600 wraps to
    // 5. For -1 to 1 with one digit there are 30 steps, so r = 29 gives -1 + 2.9 = 1.9.
    struct Case {
        float min, max, digits;
        int r;
        float expected;
    } cases[] = {
        {1, 3, 0, 0, 1},      {1, 3, 0, 2, 3},       {1, 3, 0, 3, 1},        // digits 0: only 1, 2 or 3
        {5, 10, 2, 0, 5.f},   {5, 10, 2, 599, 10.99f}, {5, 10, 2, 600, 5.f},  // 600 steps: 5.00 .. 10.99
        {5, 10, 2, 150, 6.5f}, {-1, 1, 1, 29, 1.9f},  {2, 2, 0, 77, 2},
    };
    for (const auto& c : cases) {
        feed({c.r});
        EXPECT_FLOAT_EQ(helper->randomF(c.min, c.max, c.digits), c.expected)
            << c.min << ".." << c.max << " digits " << c.digits << " r " << c.r;
    }
    // Whole parts 5 .. 10 with equal chances: 100 of the 600 steps each.
    int counts[6] = {};
    for (int r = 0; r < 600; ++r) {
        feed({r});
        // Results stay below 11, so cutting off the decimals and subtracting 5 gives an index from
        // 0 to 5. A value rounded just under a whole number would land in the wrong bin and upset
        // the counts of 100.
        counts[static_cast<int>(helper->randomF(5, 10, 2)) - 5]++;
    }
    for (int c : counts) EXPECT_EQ(c, 100);

    feed({3});
    enginetest::ExpectAsserts expect(1);
    EXPECT_FLOAT_EQ(helper->randomF(3, 1, 0), 3.f);  // min above max: reported
    EXPECT_EQ(engine::assertFailureCount(), 1);
    // Digits of -1 give 2 * 0.1 = 0.2 steps, which is zero as a whole number. The min comes back
    // and the assert count stays at 1, unlike the case above.
    EXPECT_FLOAT_EQ(helper->randomF(0, 1, -1), 0.f);  // a span below one step: logged, no division by zero
    EXPECT_EQ(engine::assertFailureCount(), 1);
}

TEST_F(NodeHelperRandom, PercentAndIdentifiers) {
    // 200 values run through the remainders of 100 twice. At 0.3 the limit is exclusive: 29 and
    // 129 succeed, 30 and 130 do not.
    for (int r = 0; r < 200; ++r) {
        feed({r});
        EXPECT_FALSE(helper->percentToDo(0)) << r;
        EXPECT_TRUE(helper->percentToDo(1)) << r;
        EXPECT_EQ(helper->percentToDo(0.3f), r % 100 < 30) << r;
    }

    std::deque<int> counting;
    for (int i = 0; i < 40; ++i) counting.push_back(i);
    feed(counting);
    EXPECT_EQ(helper->randomUUID(false), "ABCDEFGH-IJKL-MNOP-QRST-UVWXYZABCDEF");
    feed({25});
    EXPECT_EQ(helper->randomUUID(true), "zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz");

    // With the C library's generator, seeded as the engine does.
    helper->setRandomSource(nullptr);
    engine::Random::seed(1234);
    std::string a = helper->randomUUID(false);
    // Seeding again with the same number restarts the sequence, so the second identifier must
    // repeat the first.
    engine::Random::seed(1234);
    EXPECT_EQ(helper->randomUUID(false), a);
    ASSERT_EQ(a.size(), 36u);
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(a[i] >= 'A' && a[i] <= 'Z') << a;
    }
}

TEST(NodeHelperClock, DatesFromMilliseconds) {
    // The zone is a whole number of hours added to UTC before the date is split up. Second 0 is
    // therefore 08:00 at +8, and 19:00 on the last day of 1969 at -5.
    struct Case {
        int64_t seconds;
        int zone;
        NodeHelper::kDate date;
    } cases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0}},
        {951825600, 0, {2000, 2, 29, 12, 0, 0}},
        {946684799, 0, {1999, 12, 31, 23, 59, 59}},
        {946684800, 0, {2000, 1, 1, 0, 0, 0}},
        {1688169599, 8, {2023, 7, 1, 7, 59, 59}},
        {1735689599, 0, {2024, 12, 31, 23, 59, 59}},
        {4107542400, 0, {2100, 3, 1, 0, 0, 0}},  // 2100 is no leap year
        {0, -5, {1969, 12, 31, 19, 0, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59}},
    };
    auto* h = NodeHelper::getInstance();
    for (const auto& c : cases) {
        // The extra 999 ms must not push any field to the next second. Nothing is added to the
        // negative row, so it stays exactly one second before 1970.
        NodeHelper::kDate d = h->convertToDate(c.seconds * 1000 + 999 * (c.seconds >= 0), c.zone);
        EXPECT_EQ(h->convertToDateFormat(d, "%04d-%02d-%02d %02d:%02d:%02d"),
                  h->convertToDateFormat(c.date, "%04d-%02d-%02d %02d:%02d:%02d"))
            << c.seconds << " at " << c.zone;
        EXPECT_EQ(d.timeMillis, c.seconds * 1000 + 999 * (c.seconds >= 0));
    }
}

TEST(NodeHelperClock, WallClockComesFromTheEngineClock) {
    // The fraction .25 is exact in binary, so the millisecond comparison below can be strict.
    // Advancing by 0.75 then lands on the full second 08:00:00.
    engine::ManualClock clock(0.0, 1688169599.25);
    engine::Clock::install(&clock);
    auto* h = NodeHelper::getInstance();
    EXPECT_EQ(h->currentTimeMillis(), 1688169599250);
    EXPECT_EQ(h->currentTimeMillisString(), "1688169599250");
    NodeHelper::kDate d = h->currentTimeDate();  // always UTC+8
    EXPECT_EQ(h->convertToDateFormat(d, "%d/%d/%d %d:%d:%d"), "2023/7/1 7:59:59");
    EXPECT_EQ(d.timeMillis, 1688169599250);
    clock.advance(0.75);
    EXPECT_EQ(h->getCurrentTimeFormat("%04d%02d%02d-%02d%02d%02d"), "20230701-080000");
    // The clock is a local variable, so it must be uninstalled before it goes out of scope.
    engine::Clock::install(nullptr);
}

TEST(NodeHelperClock, FormatNeverWritesPastItsBuffer) {
    auto* h = NodeHelper::getInstance();
    NodeHelper::kDate d{2023, 7, 1, 7, 59, 59, 0};
    std::string longFormat(100, 'x');
    longFormat += "%d";
    // 63 characters and the terminator fill 64 bytes. The text is cut there, before the number is
    // reached.
    EXPECT_EQ(h->convertToDateFormat(d, longFormat.c_str()), std::string(63, 'x'));
    EXPECT_EQ(h->convertToDateFormat(d, ""), "");
    EXPECT_EQ(h->convertToDateFormat(d, nullptr), "");
}

TEST(NodeHelperClock, AbsoluteDays) {
    // Days are counted from 1 January of year 1, which is 0. Year 5 starts after 4 * 365 + 1 =
    // 1461 days, and year 101 after 100 * 365 + 24 = 36524, since year 100 has no leap day.
    struct Case {
        int year, month, day, days;
    } cases[] = {
        {1, 1, 1, 0},        {1, 1, 2, 1},         {2, 1, 1, 365},       {5, 1, 1, 1461},
        {101, 1, 1, 36524},  {2024, 3, 1, 738945}, {2000, 12, 31, 730484}, {2023, 3, 1, 738579},
    };
    auto* h = NodeHelper::getInstance();
    for (const auto& c : cases) {
        NodeHelper::kDate d{c.year, c.month, c.day, 0, 0, 0, 0};
        EXPECT_EQ(h->absDay(d), c.days) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(NodeHelperText, SplitEdgesAndNumbers) {
    auto* h = NodeHelper::getInstance();
    using V = std::vector<std::string>;
    EXPECT_EQ(h->split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(h->split("a,b,", ","), (V{"a", "b", ""}));
    EXPECT_EQ(h->split("", ","), (V{""}));
    EXPECT_EQ(h->split("abc", ","), (V{"abc"}));
    // The separator is matched from the left: of the three colons after c, the first two are used
    // and the third stays with d.
    EXPECT_EQ(h->split("a:b::c:::d", "::"), (V{"a:b", "c", ":d"}));
    EXPECT_EQ(h->split("abc", ""), (V{"abc"}));

    // The left text is a set of characters and its last occurrence counts: in a[x(b]c the round
    // bracket comes after the square one, so the result is b. Without a right edge after it the
    // result is empty.
    struct Edge {
        const char *text, *left, *right, *result;
    } edges[] = {
        {"x{1,2}y{3}", "{", "}", "3"}, {"x{1,2}y{3", "{", "}", ""}, {"abc", "{", "}", ""},
        {"a[x(b]c", "([", "]", "b"},     {"<ab>>", "<", ">>", "a"},   {"{}", "{", "}", ""},
        {"{>", "{", ">>", ""},
    };
    for (const auto& e : edges) EXPECT_EQ(h->splitEdges(e.text, e.left, e.right), e.result) << e.text;

    EXPECT_EQ(h->atos<int64_t>(-42), "-42");
    EXPECT_EQ(h->atos<int64_t>(0), "0");
    EXPECT_EQ(h->atos<int64_t>(INT64_MAX), "9223372036854775807");
    EXPECT_FALSE(h->isiPhoneSystem());
    EXPECT_TRUE(h->isAndroidSystem());
    EXPECT_EQ(NodeHelper::getInstance(), h);
}

namespace {
// A manual wall clock, a local zone given as a POSIX TZ text, and an empty user-default store.
class NodeHelperDays : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string, because setenv may invalidate the pointer from getenv. The
        // optional keeps an unset variable apart from an empty one.
        savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setZone("UTC0");
        engine::Clock::install(&clock);
        engine::log::setEcho(false);
    }
    void TearDown() override {
        engine::Clock::install(nullptr);
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        engine::log::setEcho(true);
    }
    static void setZone(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library has to be told to read TZ again before local times follow the new zone.
        tzset();
    }
    TempAssets assets;
    engine::ManualClock clock{0.0, 1688137200.0};  // 2023-06-30 15:00 UTC
    std::optional<std::string> savedTz;
};
}  // namespace

TEST_F(NodeHelperDays, NewDayIsAskedOnceADay) {
    auto* h = NodeHelper::getInstance();
    auto* store = engine::UserDefault::getInstance();
    engine::log::startCapture();
    EXPECT_FALSE(h->isNewDay());  // first call of an installation: the defaults are today
    EXPECT_TRUE(engine::log::capturedContains("==== Same day, Same year ===="));
    EXPECT_EQ(store->getIntegerForKey("Year"), 2023);
    EXPECT_EQ(store->getIntegerForKey("Day"), 180);  // 30 June, counted from 0

    clock.advance(8 * 3600);  // 23:00, still the same day
    EXPECT_FALSE(h->isNewDay());
    clock.advance(2 * 3600);  // 01:00 on 1 July
    engine::log::clearCaptured();
    EXPECT_TRUE(h->isNewDay());
    EXPECT_TRUE(engine::log::capturedContains("==== New Day !!! ===="));
    EXPECT_FALSE(h->isNewDay());
    EXPECT_EQ(store->getIntegerForKey("Day"), 181);

    // Day 181 again, a year later: 30 June of the leap year 2024.
    clock.setWall(1719705600.0);  // 2024-06-30 00:00 UTC
    engine::log::clearCaptured();
    // In a leap year 30 June has the number 181, the same as 1 July 2023 stored above. Comparing
    // the day alone would miss the change, so the year must count too.
    EXPECT_TRUE(h->isNewDay());
    EXPECT_TRUE(engine::log::capturedContains("==== Same day, New Year, Also a New Day !!! ===="));
    engine::log::stopCapture();

    // The answer survives a restart of the store.
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(h->isNewDay());
}

// The store asks every time it opens: a same-day answer commits nothing (a commit waits for the
// disk), so the store's write-ahead log does not grow.
TEST_F(NodeHelperDays, ASameDayAnswerWritesNothing) {
    auto* h = NodeHelper::getInstance();
    auto* store = engine::UserDefault::getInstance();
    EXPECT_FALSE(h->isNewDay());  // the first call stores today
    ASSERT_FALSE(store->getFilePath().empty());
    const std::string wal = store->getFilePath() + "-wal";
    std::error_code ec;
    const auto before = std::filesystem::file_size(wal, ec);
    // Without the log file both size calls would return the same error value, and the comparison
    // below would pass without testing anything.
    ASSERT_FALSE(ec) << wal;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h->isNewDay());
    EXPECT_EQ(std::filesystem::file_size(wal, ec), before);
    clock.advance(10 * 3600);
    EXPECT_TRUE(h->isNewDay());
    EXPECT_GT(std::filesystem::file_size(wal, ec), before) << "a new day is stored";
}

TEST_F(NodeHelperDays, DaysFollowTheLocalZone) {
    // POSIX zone texts count westward, so -8 means eight hours ahead of UTC. After two hours UTC
    // is still on 30 June, so a day taken from UTC would give the wrong answer.
    setZone("XST-8");  // UTC+8: 15:00 UTC is 23:00 local
    auto* h = NodeHelper::getInstance();
    EXPECT_FALSE(h->isNewDay());
    clock.advance(2 * 3600);  // 17:00 UTC, 01:00 the next local day
    EXPECT_TRUE(h->isNewDay());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("Day"), 181);
}

TEST_F(NodeHelperDays, FirstTimeFlagsAreOneShotPerKey) {
    auto* h = NodeHelper::getInstance();
    EXPECT_TRUE(h->isFirstTimeToDo("guide_map"));
    EXPECT_FALSE(h->isFirstTimeToDo("guide_map"));
    EXPECT_TRUE(h->isFirstTimeToDo("guide_shop"));
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(h->isFirstTimeToDo("guide_map"));
    // The default passed in is true, so a false result proves that the key was stored.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("guide_shop", true));
}
