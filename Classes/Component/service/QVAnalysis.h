#pragma once
#include <cstdint>
#include <map>
#include <string>

// Analytics facade. It also times visits: beginEvent notes the time and endEvent sends the event
// with the whole seconds since then. The begin time is one slot for all event names: a second
// beginEvent restarts the clock of the first.
class QVAnalysis {
public:
    static QVAnalysis* getInstance();
    virtual ~QVAnalysis() = default;

    void sendEvent(const std::string& name, const std::string& value);
    void sendEvent(const std::string& name, const std::string& value, const std::map<std::string, std::string>& params);
    void beginEvent(const std::string& name);
    void endEvent(const std::string& name);
    // Time of day in milliseconds, from the engine clock.
    int64_t currentTimeMillis();
    void setDebugMode(bool on);
    bool getDebugMode();
    void endSession();

    static QVAnalysis* _pInstance;

private:
    QVAnalysis() = default;
};
