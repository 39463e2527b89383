// The main of every test program: GoogleTest and GoogleMock, plus a listener that fails a test
// ending with engine assertion reports it did not announce with enginetest::ExpectAsserts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/ExpectAsserts.h"

namespace enginetest {
namespace {

// What the running test has raised so far. The engine's counter may be reset by a test; a count
// below the last one seen means it was, and the reports since the reset are what it shows.
struct Tally {
    int seen = 0;        // counter value up to which reports are accounted for
    int unexpected = 0;  // reports raised outside any ExpectAsserts scope
    bool inScope = false;
};

Tally& tally() {
    static Tally t;
    return t;
}

int raisedSince(int from) {
    const int now = engine::assertFailureCount();
    return now >= from ? now - from : now;
}

// Accounts the reports since the last look as unexpected.
void accountOutside() {
    Tally& t = tally();
    t.unexpected += raisedSince(t.seen);
    t.seen = engine::assertFailureCount();
}

class AssertListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::resetAssertFailureCount();
        tally() = Tally{};
        tally().seen = engine::assertFailureCount();
    }
    // Runs before the result printer's OnTestEnd (end events go to listeners in reverse order),
    // so the failure below shows in the test's own result.
    void OnTestEnd(const ::testing::TestInfo&) override {
        accountOutside();
        const int unexpected = tally().unexpected;
        if (unexpected > 0) {
            ADD_FAILURE() << unexpected << " engine assertion report(s) that the test did not expect (the \"assert\" "
                          << "log lines above). A test that triggers them on purpose declares them with "
                          << "enginetest::ExpectAsserts (tests/support/ExpectAsserts.h).";
        }
        tally() = Tally{};
    }
};

}  // namespace

ExpectAsserts::ExpectAsserts(int count, const char* file, int line)
    : _expected(count), _start(0), _file(file), _line(line), _active(false) {
    Tally& t = tally();
    if (t.inScope) {
        ADD_FAILURE_AT(file, line) << "enginetest::ExpectAsserts scopes do not nest";
        return;
    }
    accountOutside();
    t.inScope = true;
    _active = true;
    _start = engine::assertFailureCount();
}

ExpectAsserts::~ExpectAsserts() {
    if (!_active) return;
    const int got = raised();
    if (got != _expected) {
        ADD_FAILURE_AT(_file, _line) << "expected " << _expected << " engine assertion report(s) in this scope, got "
                                     << got;
    }
    Tally& t = tally();
    t.seen = engine::assertFailureCount();
    t.inScope = false;
}

int ExpectAsserts::raised() const { return raisedSince(_start); }

}  // namespace enginetest

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new enginetest::AssertListener);
    return RUN_ALL_TESTS();
}
