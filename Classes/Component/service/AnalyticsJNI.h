#pragma once
#include <jni.h>

#include <map>
#include <string>

#include "JniBinding.h"

// Bridge to the Java analytics object (com.kelvra.library.analyticssdk.QVAnalytics).
class AnalyticsJNI {
public:
    static AnalyticsJNI* getInstance();

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    void sendEvent(const std::string& name, const std::string& value);
    // The parameters go into a java.util.LinkedHashMap in ascending key order, which it keeps.
    void sendEvent(const std::string& name, const std::string& value, const std::map<std::string, std::string>& params);
    void setDebugMode(bool on);
    bool getDebugMode();
    void endSession();

    static AnalyticsJNI* m_pInstance;

private:
    AnalyticsJNI();
    JniBinding _java;
};
