#include "StoreServiceLumo.h"

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"

namespace {

enum Method : size_t { kGetServerTime, kShowRatingEntrance, kShowUserCenter, kShowOppoMoreGame, kGetSwitchState, kMethodCount };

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
    JNIHelper::getInstance()->init(env);
    return _java.bind(env, object, {"initial JNI KLLumo class Failed!", "Cache JNI KLLumo jobject Failed!"});
}

jlong StoreServiceLumo::getServerTime() {
    JniScope scope("getServerTime");
    return scope.callLong(_java.object(), _java.method(kGetServerTime));
}

bool StoreServiceLumo::showRatingntrance() {
    JniScope scope("showRatingentrance");
    return scope.callBool(_java.object(), _java.method(kShowRatingEntrance));
}

void StoreServiceLumo::showUserCenter() {
    if (!_java.bound()) return;
    JNI_LOGE("JNI-------------->method_showUserCenter");
    JniScope scope("showUserCenter");
    scope.callVoid(_java.object(), _java.method(kShowUserCenter));
}

void StoreServiceLumo::showOppoMoreGame() {
    if (!_java.bound()) return;
    JNI_LOGE("JNI-------------->method_showOppoMoreGame");
    JniScope scope("showOppoMoreGame");
    scope.callVoid(_java.object(), _java.method(kShowOppoMoreGame));
}

bool StoreServiceLumo::getSwitchState(const char* name) {
    JniScope scope("getSwitchState");
    return scope.callBool(_java.object(), _java.method(kGetSwitchState), name);
}

// Native entry of com.kelvra.library.lumo.KLLumo.
extern "C" JNIEXPORT jboolean JNICALL Java_com_kelvra_library_lumo_KLLumo_nativeInit(JNIEnv* env, jobject thiz) {
    return StoreServiceLumo::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}
