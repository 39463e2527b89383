// Tests that ExpectAssertsTest runs one at a time in a child process, to see how the shared
// main judges them. Not registered with ctest: most of them are meant to fail.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/ExpectAsserts.h"

namespace {

void report(int n) {
    engine::log::setEcho(false);
    for (int i = 0; i < n; ++i) ENGINE_ASSERT(false, "probe");
    engine::log::setEcho(true);
}

}  // namespace

TEST(Probe, Unannounced) { report(1); }

TEST(Probe, Announced) {
    enginetest::ExpectAsserts expect(2);
    report(2);
    EXPECT_EQ(expect.raised(), 2);
}

TEST(Probe, TooFew) {
    enginetest::ExpectAsserts expect(2);
    report(1);
}

TEST(Probe, TooMany) {
    enginetest::ExpectAsserts expect(1);
    report(2);
}

TEST(Probe, AfterTheScope) {
    {
        enginetest::ExpectAsserts expect(1);
        report(1);
    }
    report(1);
}

TEST(Probe, BeforeTheScope) {
    report(1);
    enginetest::ExpectAsserts expect(1);
    report(1);
}

TEST(Probe, ResetInsideTheScope) {
    enginetest::ExpectAsserts expect(1);
    report(3);
    engine::resetAssertFailureCount();
    report(1);
}

TEST(Probe, Nested) {
    enginetest::ExpectAsserts outer(0);
    enginetest::ExpectAsserts inner(0);
}

class ProbeTearDown : public ::testing::Test {
protected:
    void TearDown() override { report(1); }
};

TEST_F(ProbeTearDown, RaisesInTearDown) {}

// A report in one test is not held against the next.
TEST(ProbeSequence, A) {
    enginetest::ExpectAsserts expect(1);
    report(1);
}
TEST(ProbeSequence, B) { EXPECT_EQ(engine::assertFailureCount(), 0); }
