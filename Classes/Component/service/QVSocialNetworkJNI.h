#pragma once
#include <jni.h>

#include <string>

#include "JniBinding.h"

// Bridge to the Java social-network centre (com.common.android.social_network.SocialNetworkCenter),
// which shares an image file and reports a result code on a Java thread.
class QVSocialNetworkJNI {
public:
    static QVSocialNetworkJNI* getInstance();

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    void shareWithImage(const std::string& path);
    // From the Java side (any thread): the code reaches the facade's share-result callback on the
    // engine thread.
    void onNetworkResult(int code);

    static QVSocialNetworkJNI* m_pInstance;

private:
    QVSocialNetworkJNI();
    JniBinding _java;
};
