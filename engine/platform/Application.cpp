/*
 * Holds the process-wide application, the GL context attributes and the language choice, and runs
 * the launch sequence. Frame intervals are passed to an installed handler, or parked until there
 * is one. The language type is derived from the language code, which comes from the override if
 * set and otherwise from the environment.
 */
#include "engine/platform/Application.h"

#include <utility>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* s_application = nullptr;
GLContextAttrs s_glContextAttrs;
std::string s_languageOverride;

struct LanguageCode {
    const char* code;
    LanguageType type;
};
// Searched in order with an exact match, so the codes must stay lower case as codeFromLocale
// produces them.
constexpr LanguageCode kLanguages[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
    {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},
    {"bg", LanguageType::BULGARIAN},
};

// "zh_CN.UTF-8" -> "zh"; "C", "POSIX" and anything not starting with two letters -> "en".
std::string codeFromLocale(const char* locale) {
    // The length test comes first so that locale[2] is at worst the terminator. A third letter
    // means a longer word or code: "fil_PH" has 'l' there and yields "en".
    if (!locale || std::strlen(locale) < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
        !std::isalpha(static_cast<unsigned char>(locale[1])) ||
        (locale[2] != '\0' && locale[2] != '_' && locale[2] != '-' && locale[2] != '.'))
        return "en";
    std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                     static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
    return code;
}
}  // namespace

Application::Application() { s_application = this; }

Application::~Application() {
    // An application constructed later has taken over the pointer, and destroying this one must
    // not clear it.
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

namespace {
// A function-local static is built on first use, so the handler can be installed even from another
// static's constructor.
std::function<void(double)>& intervalHandler() {
    static std::function<void(double)> handler;
    return handler;
}
// An interval asked for before the director exists waits for its handler.
double s_pendingInterval = 0.0;
}  // namespace

void Application::setAnimationIntervalHandler(std::function<void(double)> handler) {
    intervalHandler() = std::move(handler);
    // The exchange zeroes the pending value before the handler runs, so it is delivered once. With
    // 0.5 and then 0.25 requested before a handler exists, only 0.25 arrives.
    if (intervalHandler() && s_pendingInterval > 0.0) intervalHandler()(std::exchange(s_pendingInterval, 0.0));
}

void Application::setAnimationInterval(double interval) {
    if (intervalHandler())
        intervalHandler()(interval);
    else
        s_pendingInterval = interval;
}

const char* Application::getCurrentLanguageCode() {
    // The result is kept in a member so the returned pointer outlives this call; the next call on
    // the same object may invalidate it.
    if (!s_languageOverride.empty()) {
        _languageCode = s_languageOverride;
    } else {
        const char* lang = std::getenv("LANG");
        _languageCode = codeFromLocale(lang);
    }
    return _languageCode.c_str();
}

LanguageType Application::getCurrentLanguage() {
    // Goes through the virtual getter, so a subclass that overrides the code changes the type too.
    // An override code is compared as given: "zh_CN" matches nothing in the table and ends as
    // ENGLISH.
    std::string code = getCurrentLanguageCode();
    for (const LanguageCode& l : kLanguages)
        if (code == l.code) return l.type;
    return LanguageType::ENGLISH;
}

Application::Platform Application::getTargetPlatform() { return Platform::OS_ANDROID; }

bool Application::openURL(const std::string& url) {
    ENGINE_LOGI("openURL not available here: %s", url.c_str());
    return false;
}

bool Application::launch() {
    // Has to precede the launch callback, so that attributes chosen here are already stored if
    // that callback creates the GL view.
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return s_glContextAttrs; }

void Application::setLanguageCode(const std::string& code) { s_languageOverride = code; }

}  // namespace engine
