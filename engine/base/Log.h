#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Priorities share the Android log's numbering so the stand-in log maps one to one.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

struct LogRecord {
    LogPriority priority;
    std::string tag;
    std::string message;  // UTF-8
};

namespace log {

void write(LogPriority priority, const char* tag, const char* message);
void printf(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void vprintf(LogPriority priority, const char* tag, const char* format, va_list args);

// In-memory capture for tests: every record written while capturing is kept.
void startCapture();
void stopCapture();
std::vector<LogRecord> captured();
void clearCaptured();
// True when a captured message contains the text (optionally under the tag).
bool capturedContains(const std::string& text, const char* tag = nullptr);
// Set to false to keep stderr quiet (records are still captured).
void setEcho(bool echo);

}  // namespace log

// Assertion report: logs message, file, function and line, never aborts.
void reportAssert(const char* expression, const char* message, const char* file, const char* function, int line);
// Number of failed assertions since the start (or the last reset).
int assertFailureCount();
void resetAssertFailureCount();

}  // namespace engine

#define ENGINE_LOG(prio, tag, ...) ::engine::log::printf(::engine::LogPriority::prio, tag, __VA_ARGS__)
#define ENGINE_LOGE(...) ENGINE_LOG(Error, "engine", __VA_ARGS__)
#define ENGINE_LOGW(...) ENGINE_LOG(Warn, "engine", __VA_ARGS__)
#define ENGINE_LOGI(...) ENGINE_LOG(Info, "engine", __VA_ARGS__)
#define ENGINE_LOGD(...) ENGINE_LOG(Debug, "engine", __VA_ARGS__)

#define ENGINE_ASSERT(cond, msg)                                                     \
    do {                                                                             \
        if (!(cond)) ::engine::reportAssert(#cond, msg, __FILE__, __func__, __LINE__); \
    } while (0)

// Checks what must hold for a call to go on; when it does not, reports the failed assertion (log
// line and counter, never an abort) and returns: nothing, or the value given after the message.
//     ENGINE_CHECK(child, "addChild: null child");
//     ENGINE_CHECK(scene, "no scene to run", false);
#define ENGINE_CHECK(cond, msg, ...)                                                 \
    do {                                                                             \
        if (!(cond)) {                                                               \
            ::engine::reportAssert(#cond, msg, __FILE__, __func__, __LINE__);        \
            return __VA_ARGS__;                                                      \
        }                                                                            \
    } while (0)
