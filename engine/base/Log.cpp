/*
 * Turns log calls into single text lines, sends them to stderr and, while capturing, into an
 * in-memory list, and counts failed assertions. The formatting functions build the text first and
 * then pass it to write, where the output happens under one mutex. The extern "C" functions at the
 * end take the platform log's signatures into the same path. Echo and capture are independent
 * switches.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "android/log.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool capturing = false;
    bool echo = true;
    std::vector<LogRecord> records;
};

LogState& state() {
    // Built on first use, so code that logs while other globals are still being constructed finds
    // a ready mutex and list.
    static LogState s;
    return s;
}

// Atomic because it is changed and read without taking the log mutex.
std::atomic<int> g_assertFailures{0};

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
        case LogPriority::Fatal: return 'F';
    }
    // Reached when an integer cast to LogPriority matches no enumerator, for instance 0 arriving
    // through the extern "C" functions.
    return '?';
}

}  // namespace

namespace log {

void write(LogPriority priority, const char* tag, const char* message) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);  // Java threads log too
    if (s.echo) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag ? tag : "", message ? message : "");
    // A null tag or message is stored as empty text, since constructing a std::string from a null
    // pointer is undefined.
    if (s.capturing) s.records.push_back({priority, tag ? tag : "", message ? message : ""});
}

void vprintf(LogPriority priority, const char* tag, const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and args stays
    // valid for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative n means the formatting failed; the text is then empty but a record is still
    // written.
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The extra byte is the string's own terminator slot. "hp %d" with 42 measures 5, so the limit
    // passed is 6.
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    write(priority, tag, text.c_str());
}

void printf(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(priority, tag, format, args);
    va_end(args);
}

// Earlier records stay in the list; call clearCaptured first for a fresh start.
void startCapture() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = true;
}
void stopCapture() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = false;
}
std::vector<LogRecord> captured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    return state().records;
}
void clearCaptured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().records.clear();
}
bool capturedContains(const std::string& text, const char* tag) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const LogRecord& r : state().records)
        if ((!tag || r.tag == tag) && r.message.find(text) != std::string::npos) return true;
    return false;
}
void setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

}  // namespace log

void reportAssert(const char* expression, const char* message, const char* file, const char* function, int line) {
    // Counted apart from the log record, so silencing the echo or not capturing leaves the count
    // right.
    ++g_assertFailures;
    log::printf(LogPriority::Error, "assert", "Assert failed: %s (%s) in %s at %s:%d", message ? message : "",
                expression ? expression : "", function ? function : "", file ? file : "", line);
}
int assertFailureCount() { return g_assertFailures.load(); }
void resetAssertFailureCount() { g_assertFailures = 0; }

}  // namespace engine

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    engine::log::write(static_cast<engine::LogPriority>(prio), tag, text);
    return 1;
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
    engine::log::vprintf(static_cast<engine::LogPriority>(prio), tag, fmt, ap);
    return 1;
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    engine::log::vprintf(static_cast<engine::LogPriority>(prio), tag, fmt, args);
    va_end(args);
    return 1;
}
