/*
 * Calls the store methods of a Java object that registers itself through nativeInit. Each call
 * takes a snapshot of the binding, opens a JniScope labelled with the Java method name and invokes
 * the method by its table index.
 */
#include "StoreServiceLumo.h"

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"

namespace {

// The order must equal the rows of kMethods: kGetSwitchState is 4 and picks the fifth row.
enum Method : size_t { kGetServerTime, kShowRatingEntrance, kShowUserCenter, kShowOppoMoreGame, kGetSwitchState, kMethodCount };

// The first string is the name looked up in Java, so its spelling counts even where the C++ method
// is spelled differently, as with showRatingentrance.
const JniMethodInfo kMethods[kMethodCount] = {
    {"getServerTime", "()J", "get method_getServerTime id Failed!"},
    {"showRatingentrance", "()Z", "get method_showRatingntrance id Failed!"},
    {"showUserCenter", "()V", "get method_showUserCenterid Failed!"},
    {"showOppoMoreGame", "()V", "get method_showOppoMoreGame id Failed!"},
    {"getSwitchState", "(Ljava/lang/String;)Z", "get method_getSwitchState id Failed!"},
};

}  // namespace

StoreServiceLumo* StoreServiceLumo::m_pInstance = nullptr;

StoreServiceLumo* StoreServiceLumo::getInstance() {
    static StoreServiceLumo* instance = m_pInstance = new StoreServiceLumo();
    return instance;
}

StoreServiceLumo::StoreServiceLumo() : _java(kMethods, kMethodCount) {}

bool StoreServiceLumo::init(JNIEnv* env, jobject object) {
    JNI_LOGE("StoreServiceLumo::init");
    // Comes before bind, which needs the JNI environment for its lookups.
    JNIHelper::getInstance()->init(env);
    return _java.bind(env, object, {"initial JNI KLLumo class Failed!", "Cache JNI KLLumo jobject Failed!"});
}

jlong StoreServiceLumo::getServerTime() {
    const auto java = _java.get();
    JniScope scope("getServerTime");
    // callLong matches the J in the signature, a 64-bit Java long.
    return scope.callLong(java.object(), java.method(kGetServerTime));
}

bool StoreServiceLumo::showRatingntrance() {
    const auto java = _java.get();
    JniScope scope("showRatingentrance");
    return scope.callBool(java.object(), java.method(kShowRatingEntrance));
}

void StoreServiceLumo::showUserCenter() {
    const auto java = _java.get();
    // Returning here also keeps the log line below from reporting a call that has no Java object
    // to go to.
    if (!java) return;
    JNI_LOGE("JNI-------------->method_showUserCenter");
    JniScope scope("showUserCenter");
    scope.callVoid(java.object(), java.method(kShowUserCenter));
}

void StoreServiceLumo::showOppoMoreGame() {
    const auto java = _java.get();
    if (!java) return;
    JNI_LOGE("JNI-------------->method_showOppoMoreGame");
    JniScope scope("showOppoMoreGame");
    scope.callVoid(java.object(), java.method(kShowOppoMoreGame));
}

bool StoreServiceLumo::getSwitchState(const char* name) {
    const auto java = _java.get();
    JniScope scope("getSwitchState");
    return scope.callBool(java.object(), java.method(kGetSwitchState), name);
}

// Native entry of com.kelvra.library.lumo.KLLumo.
extern "C" JNIEXPORT jboolean JNICALL Java_com_kelvra_library_lumo_KLLumo_nativeInit(JNIEnv* env, jobject thiz) {
    // Java learns from this result whether the class, object and methods were bound.
    return StoreServiceLumo::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}
