/*
 * Passes an image path to the Java sharing object and brings its result code back. nativeInit
 * binds the object; shareWithImage then calls it, and nativeNetworkResult later leads to a
 * callback on the engine thread.
 */
#include "QVSocialNetworkJNI.h"

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"
#include "QVSocialNetwork.h"
#include "engine/base/EngineThread.h"

namespace {

// shareWithImage uses index 0 and the constructor passes a count of 1, so both depend on this
// table.
const JniMethodInfo kMethods[] = {
    {"shareWithImage", "(Ljava/lang/String;)V", "JNI get Java method shareWithImage(String) Failed!"},
};

}  // namespace

QVSocialNetworkJNI* QVSocialNetworkJNI::m_pInstance = nullptr;

QVSocialNetworkJNI* QVSocialNetworkJNI::getInstance() {
    static QVSocialNetworkJNI* instance = m_pInstance = new QVSocialNetworkJNI();
    return instance;
}

QVSocialNetworkJNI::QVSocialNetworkJNI() : _java(kMethods, 1) {}

bool QVSocialNetworkJNI::init(JNIEnv* env, jobject object) {
    JNIHelper::getInstance()->init(env);
    return _java.bind(env, object, {"initial JNI SocialNetwork class Failed!", "Cache JNI jobject Java Failed!"});
}

void QVSocialNetworkJNI::shareWithImage(const std::string& path) {
    // The snapshot supplies object and method from the same binding.
    const auto java = _java.get();
    JniScope scope("shareWithImage");
    scope.callVoid(java.object(), java.method(0), path);
}

void QVSocialNetworkJNI::onNetworkResult(int code) {
    JNI_LOGE("QVSocialNetworkJNI::onNetworkResult");
    engine::EngineThread::post([code] {
        // Looked up when the closure runs, so the callback set at that moment gets the code. The
        // copy lets it replace or clear itself while running.
        auto callback = QVSocialNetwork::getInstance()->shareResultCallback;
        if (!callback) return;
        callback(code);
        JNI_LOGE("QVSocialNetworkJNI::onNetworkResult");
    });
}

// Native entries of com.common.android.social_network.SocialNetworkCenter.
extern "C" {

// In JNI symbol names "_1" stands for an underscore inside a Java name, here the one in the
// package social_network.
JNIEXPORT jboolean JNICALL Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv* env,
                                                                                                 jobject thiz) {
    return QVSocialNetworkJNI::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult(JNIEnv*,
                                                                                                      jobject,
                                                                                                      jint code) {
    QVSocialNetworkJNI::getInstance()->onNetworkResult(code);
}

}  // extern "C"
