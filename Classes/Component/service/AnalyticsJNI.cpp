/*
 * Passes analytics calls from C++ to a Java object over JNI. Java has to call nativeInit first,
 * which binds the object that later calls go to. Each call then takes that object from _java,
 * opens a JniScope and picks its Java method by an index into kMethods. The event with parameters
 * first builds a Java map, entry by entry, and sends it as the last argument.
 */
#include "AnalyticsJNI.h"

#include <cstring>

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"

namespace {

// The values index kMethods, so both must keep the same order; kMethodCount stays last because it
// gives the table its size.
enum Method : size_t { kSendEvent, kSendEventWithMap, kSetDebugMode, kEndSession, kGetDebugMode, kMethodCount };

// Each row holds name, JNI signature and error text. sendEvent stands here twice because Java
// overloads are told apart by signature: the third parameter is a String in one and a HashMap in
// the other.
const JniMethodInfo kMethods[kMethodCount] = {
    {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     "JNI get Java method sendEvent(String, String) Failed!"},
    {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/util/HashMap;)V",
     "JNI get Java method sendEvent(String, HashMap) Failed!"},
    {"setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
    {"endSession", "()V", "JNI get Java method endSession Failed!"},
    {"getDebugMode", "()Z", "JNI get Java method getDebugMode Failed!"},
};

// A Java string from the text's bytes up to its first zero byte, decoded by the VM's default
// character set.
jstring bytesToString(JNIEnv* env, jclass stringClass, jmethodID fromBytes, const std::string& text) {
    const jsize length = static_cast<jsize>(std::strlen(text.c_str()));
    jbyteArray bytes = env->NewByteArray(length);
    // On null the caller skips the put for this pair.
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.c_str()));
    // The byte-array constructor takes the bytes as they are. NewStringUTF would expect modified
    // UTF-8, which writes characters beyond U+FFFF differently from standard UTF-8.
    auto result = static_cast<jstring>(env->NewObject(stringClass, fromBytes, bytes));
    env->DeleteLocalRef(bytes);
    return result;
}

}  // namespace

AnalyticsJNI* AnalyticsJNI::m_pInstance = nullptr;

AnalyticsJNI* AnalyticsJNI::getInstance() {
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together. It sets m_pInstance in the same step, which is null until then.
    static AnalyticsJNI* instance = m_pInstance = new AnalyticsJNI();
    return instance;
}

AnalyticsJNI::AnalyticsJNI() : _java(kMethods, kMethodCount) {}

bool AnalyticsJNI::init(JNIEnv* env, jobject object) {
    JNI_LOGE("AnalyticsJNI::init");
    JNIHelper::getInstance()->init(env);
    return _java.bind(env, object, {"initial JNI Analytics class Failed!", "Cache JNI Analytics jobject Java Failed!"});
}

void AnalyticsJNI::sendEvent(const std::string& name, const std::string& value) {
    const auto java = _java.get();
    if (!java) return;
    JNI_LOGE("AnalyticsJNI::sendEvent %s %s", name.c_str(), value.c_str());
    JniScope scope("sendEvent");
    // The empty text fills the third String that this overload's signature asks for.
    scope.callVoid(java.object(), java.method(kSendEvent), name, value, "");
}

// The map is a java.util.LinkedHashMap (a HashMap, as the Java method takes): it keeps the order
// of the puts, ascending keys, for the Java side to see.
void AnalyticsJNI::sendEvent(const std::string& name, const std::string& value,
                             const std::map<std::string, std::string>& params) {
    JNI_LOGE("AnalyticsJNI::sendEvent %s %s (%zu parameters)", name.c_str(), value.c_str(), params.size());
    const auto java = _java.get();
    if (!java) return;
    JniScope scope("sendEvent");
    if (!scope) return;
    JNIEnv* env = scope.env();
    jclass mapClass = env->FindClass("java/util/LinkedHashMap");
    jmethodID mapInit = mapClass ? env->GetMethodID(mapClass, "<init>", "()V") : nullptr;
    // Generics are erased at run time, so put is looked up with Object for key, value and result.
    jmethodID put = mapClass ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                             : nullptr;
    jobject map = mapInit ? env->NewObject(mapClass, mapInit) : nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID fromBytes = stringClass ? env->GetMethodID(stringClass, "<init>", "([B)V") : nullptr;
    if (scope.failed() || !map || !put || !fromBytes) return;
    for (const auto& [key, text] : params) {
        jstring jkey = bytesToString(env, stringClass, fromBytes, key);
        jstring jvalue = bytesToString(env, stringClass, fromBytes, text);
        if (jkey && jvalue) {
            // put returns the value stored before under the key, or null for a new key; a returned
            // object is one more local reference to release.
            jobject previous = env->CallObjectMethod(map, put, jkey, jvalue);
            if (previous) env->DeleteLocalRef(previous);
        }
        // Released in each round, because local references otherwise pile up until control returns
        // to Java, and a large map could exhaust their table.
        if (jkey) env->DeleteLocalRef(jkey);
        if (jvalue) env->DeleteLocalRef(jvalue);
        // Once the scope reports a failure the event is dropped whole, so no partly filled map is
        // sent.
        if (scope.failed()) return;
    }
    scope.callVoid(java.object(), java.method(kSendEventWithMap), name, value, map);
}

void AnalyticsJNI::setDebugMode(bool on) {
    const auto java = _java.get();
    JniScope scope("setDebugMode");
    scope.callVoid(java.object(), java.method(kSetDebugMode), on);
}

bool AnalyticsJNI::getDebugMode() {
    const auto java = _java.get();
    JniScope scope("getDebugMode");
    return scope.callBool(java.object(), java.method(kGetDebugMode));
}

void AnalyticsJNI::endSession() {
    const auto java = _java.get();
    JniScope scope("endSession");
    scope.callVoid(java.object(), java.method(kEndSession));
}

// Native entry of com.kelvra.library.analyticssdk.QVAnalytics.
extern "C" JNIEXPORT jboolean JNICALL Java_com_kelvra_library_analyticssdk_QVAnalytics_nativeInit(JNIEnv* env,
                                                                                                 jobject thiz) {
    return AnalyticsJNI::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}
