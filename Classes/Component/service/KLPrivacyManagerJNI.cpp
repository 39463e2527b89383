/*
 * Carries page requests from C++ to a Java object and brings the user's acceptance back. Java
 * first calls nativeInit, which binds the object; each page method then calls one row of kMethods
 * on it. On acceptance Java calls the other native entry, which only posts a task, and the engine
 * thread runs the stored callback. The callback has no lock, so it has to be set on the engine
 * thread as well.
 */
#include "KLPrivacyManagerJNI.h"

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"
#include "engine/base/EngineThread.h"

namespace {

// Indexes into kMethods: a new method needs its value and its row at the same position, before
// kMethodCount.
enum Method : size_t {
    kShowLoginPrivacyDialog,
    kShowPrivacyDetail,
    kShowUserProtocolDetail,
    kShowKidsPrivacyDetail,
    kShowKidsUserProtocolDetail,
    kMethodCount
};

const JniMethodInfo kMethods[kMethodCount] = {
    {"showLoginPrivacyDialog", "()Z", "JNI get Java method _methodShowLoginPrivacyDialog Failed!"},
    {"showPrivacyDetail", "()V", "JNI get Java method _methodShowPrivacyDetail Failed!"},
    {"showUserProtocolDetail", "()V", "JNI get Java method _methodShowUserProtocolDetail Failed!"},
    {"showKidsPrivacyDetail", "()V", "JNI get Java method _methodShowKidsPrivacyDetail Failed!"},
    {"showKidsUserProtocolDetail", "()V", "JNI get Java method _methodShowKidsUserProtocolDetail Failed!"},
};

}  // namespace

KLPrivacyManagerJNI* KLPrivacyManagerJNI::m_pInstance = nullptr;

KLPrivacyManagerJNI* KLPrivacyManagerJNI::getInstance() {
    static KLPrivacyManagerJNI* instance = m_pInstance = new KLPrivacyManagerJNI();
    return instance;
}

KLPrivacyManagerJNI::KLPrivacyManagerJNI() : _java(kMethods, kMethodCount) {}

bool KLPrivacyManagerJNI::init(JNIEnv* env, jobject object) {
    JNI_LOGE("KLPrivacyManagerJNI::init");
    JNIHelper::getInstance()->init(env);
    return _java.bind(env, object,
                      {"initial JNI KLPrivacyManager class Failed!", "Cache JNI KLPrivacyManager jobject Failed!"});
}

// Forms the whole body of a page method: kind names the JniScope call and which the table row,
// whose name also labels the scope. The return serves the void methods too, since C++ allows
// returning a void expression. As it declares locals and returns, it can stand only once in a
// body.
#define PRIVACY_CALL(kind, which)             \
    const auto java = _java.get();            \
    JniScope scope(kMethods[which].name);     \
    return scope.kind(java.object(), java.method(which))

bool KLPrivacyManagerJNI::showLoginPrivacyDialog() { PRIVACY_CALL(callBool, kShowLoginPrivacyDialog); }
void KLPrivacyManagerJNI::showPrivacyDetail() { PRIVACY_CALL(callVoid, kShowPrivacyDetail); }
void KLPrivacyManagerJNI::showUserProtocolDetail() { PRIVACY_CALL(callVoid, kShowUserProtocolDetail); }
void KLPrivacyManagerJNI::showKidsPrivacyDetail() { PRIVACY_CALL(callVoid, kShowKidsPrivacyDetail); }
void KLPrivacyManagerJNI::showKidsUserProtocolDetail() { PRIVACY_CALL(callVoid, kShowKidsUserProtocolDetail); }

#undef PRIVACY_CALL

void KLPrivacyManagerJNI::setOnAcceptCallback(std::function<void()> callback) { _acceptCallback = std::move(callback); }

void KLPrivacyManagerJNI::onAcceptPrivacy() {
    engine::EngineThread::post([] {
        auto* bridge = getInstance();
        // An acceptance with nothing stored, such as a second one after the callback has run, ends
        // here.
        if (!bridge->_acceptCallback) return;
        // Taken out before the call, because the callback may store a new one while it runs, and
        // clearing afterwards would wipe that out. The explicit nullptr is needed since a
        // moved-from std::function is left in an unspecified state.
        auto callback = std::move(bridge->_acceptCallback);
        bridge->_acceptCallback = nullptr;
        callback();
    });
}

// Native entries of com.kelvra.privacy.KLPrivacyManager.
extern "C" {

JNIEXPORT jboolean JNICALL Java_com_kelvra_privacy_KLPrivacyManager_nativeInit(JNIEnv* env, jobject thiz) {
    return KLPrivacyManagerJNI::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kelvra_privacy_KLPrivacyManager_onAcceptPrivacy(JNIEnv*, jobject) {
    KLPrivacyManagerJNI::getInstance()->onAcceptPrivacy();
}

}  // extern "C"
