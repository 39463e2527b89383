#pragma once
#include <jni.h>

#include <functional>

#include "JniBinding.h"

// Bridge to the Java privacy manager (com.kelvra.privacy.KLPrivacyManager). The acceptance arrives
// on a Java thread and is posted to the engine thread, where the stored callback runs once.
class KLPrivacyManagerJNI {
public:
    static KLPrivacyManagerJNI* getInstance();

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    bool showLoginPrivacyDialog();
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();

    void setOnAcceptCallback(std::function<void()> callback);
    // From the Java side (any thread).
    void onAcceptPrivacy();

    static KLPrivacyManagerJNI* m_pInstance;

private:
    KLPrivacyManagerJNI();

    JniBinding _java;
    std::function<void()> _acceptCallback;
};
