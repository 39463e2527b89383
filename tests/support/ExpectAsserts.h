#pragma once

// Every test program's main fails a test that ends with engine assertion reports (ENGINE_ASSERT)
// it did not announce: an unexpected report points at a real fault, and a log line alone is easy
// to miss. A test that triggers reports on purpose says so with a scope:
//
//     enginetest::ExpectAsserts expect(2);   // exactly two reports from here to the end of the scope
//     node->addChild(nullptr);
//     node->addChild(node);
//
// The scope fails the test when the number of reports inside it differs. Scopes do not nest.
// engine::resetAssertFailureCount() hides the reports before it from both checks: prefer a scope.

namespace enginetest {

class ExpectAsserts {
public:
    explicit ExpectAsserts(int count, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    ~ExpectAsserts();
    ExpectAsserts(const ExpectAsserts&) = delete;
    ExpectAsserts& operator=(const ExpectAsserts&) = delete;

    // Reports raised inside the scope so far.
    int raised() const;

private:
    int _expected;
    int _start;
    const char* _file;
    int _line;
    bool _active;
};

}  // namespace enginetest
