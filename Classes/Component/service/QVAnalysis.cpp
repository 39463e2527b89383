/*
 * Forwards analytics events to the Java bridge and measures visits in whole seconds. beginEvent
 * stores a start time that endEvent subtracts from the current one, sending the difference as the
 * event's value; both read the same engine clock.
 */
#include "QVAnalysis.h"

#include <cstdio>

#include "AnalyticsJNI.h"
#include "QVSystemFunction.h"

namespace {
// Whole seconds of the last beginEvent, whatever its name.
int64_t g_beginSeconds = 0;
const char* const kStars = "***************************";
}  // namespace

QVAnalysis* QVAnalysis::_pInstance = nullptr;

QVAnalysis* QVAnalysis::getInstance() {
    // Also fills _pInstance, which is null until the first getInstance call.
    static QVAnalysis* instance = _pInstance = new QVAnalysis();
    return instance;
}

void QVAnalysis::sendEvent(const std::string& name, const std::string& value) {
    AnalyticsJNI::getInstance()->sendEvent(name, value);
}

void QVAnalysis::sendEvent(const std::string& name, const std::string& value,
                           const std::map<std::string, std::string>& params) {
    AnalyticsJNI::getInstance()->sendEvent(name, value, params);
}

void QVAnalysis::beginEvent(const std::string& name) {
    std::printf("%s\n", kStars);
    std::fflush(stdout);
    g_beginSeconds = currentTimeMillis() / 1000;
}

void QVAnalysis::endEvent(const std::string& name) {
    std::printf("%s\n", kStars);
    std::fflush(stdout);
    // Both times are cut to seconds before subtracting: a visit from 10900 ms to 12100 ms gives 12
    // - 10 and sends "2", although 1.2 seconds passed.
    sendEvent(name, std::to_string(currentTimeMillis() / 1000 - g_beginSeconds));
}

int64_t QVAnalysis::currentTimeMillis() { return QVSystemFunction::currentTimeMillis(); }

void QVAnalysis::setDebugMode(bool on) { AnalyticsJNI::getInstance()->setDebugMode(on); }
bool QVAnalysis::getDebugMode() { return AnalyticsJNI::getInstance()->getDebugMode(); }
void QVAnalysis::endSession() { AnalyticsJNI::getInstance()->endSession(); }
