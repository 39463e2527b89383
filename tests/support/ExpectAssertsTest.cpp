// The shared main's judgement of engine assertion reports, seen from outside: each probe test
// runs alone in a child process and its exit status and output are read.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// The status stays -1 unless the child exits by itself, so a pipe that never opened or a child
// killed by a signal matches neither the 0 nor the 1 the test expects.
struct ProbeRun {
    int status = -1;
    std::string output;
};

ProbeRun runProbe(const std::string& filter) {
    ProbeRun run;
    // Joining stderr to stdout puts both streams into the one output that is searched.
    const std::string command = std::string(ASSERT_PROBE) + " --gtest_filter=" + filter + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // Closed only after the loop has read to the end, since pclose waits for the child, and a
    // child blocked on a full pipe would never finish.
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux a child that exits with 1 gives
    // 256, from which WEXITSTATUS takes the 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(ExpectAsserts, TheMainJudgesReportsByWhatTheTestAnnounced) {
    struct Case {
        const char* filter;
        bool passes;
        const char* message;  // part of the failure, if it fails
    } cases[] = {
        {"Probe.Unannounced", false, "1 engine assertion report(s) that the test did not expect"},
        {"Probe.Announced", true, ""},
        {"Probe.TooFew", false, "expected 2 engine assertion report(s) in this scope, got 1"},
        {"Probe.TooMany", false, "expected 1 engine assertion report(s) in this scope, got 2"},
        {"Probe.AfterTheScope", false, "1 engine assertion report(s) that the test did not expect"},
        {"Probe.BeforeTheScope", false, "1 engine assertion report(s) that the test did not expect"},
        {"Probe.ResetInsideTheScope", true, ""},
        {"Probe.Nested", false, "scopes do not nest"},
        {"ProbeTearDown.RaisesInTearDown", false, "1 engine assertion report(s) that the test did not expect"},
        {"ProbeSequence.*", true, ""},
    };
    for (const Case& c : cases) {
        const ProbeRun run = runProbe(c.filter);
        EXPECT_EQ(run.status, c.passes ? 0 : 1) << c.filter << "\n" << run.output;
        EXPECT_NE(run.output.find(c.passes ? "[  PASSED  ]" : "[  FAILED  ]"), std::string::npos) << c.filter << "\n"
                                                                                                  << run.output;
        // Ties the failure to its cause: Probe.TooFew must fail over the count in its scope, not
        // over an unannounced report.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.filter << "\n" << run.output;
    }
}
