#pragma once
#include <jni.h>

#include <string>

// One Java call from native code: takes the thread's environment from JNIHelper and opens a local
// frame, so that a native thread (which never returns into Java) frees its local references; on
// leaving, any pending Java exception is logged and cleared and the frame is closed.
class JniScope {
public:
    explicit JniScope(const char* operation, int localCapacity = 16);
    ~JniScope();
    JniScope(const JniScope&) = delete;
    JniScope& operator=(const JniScope&) = delete;

    explicit operator bool() const { return _env != nullptr; }
    JNIEnv* env() const { return _env; }

    // A Java string living in this scope's frame.
    jstring str(const std::string& utf8);
    // True when a Java exception is pending; it is logged and cleared.
    bool failed();
    // Whether any call of this scope threw (its answer was then the default).
    bool threw() const { return _threw; }

    // Calls on the object; text arguments become Java strings of this frame. A call that throws
    // gives the default (false, 0, empty text).
    template <typename... A>
    void callVoid(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return;
        _env->CallVoidMethod(object, method, arg(args)...);
        failed();
    }
    template <typename... A>
    bool callBool(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return false;
        jboolean result = _env->CallBooleanMethod(object, method, arg(args)...);
        return !failed() && result == JNI_TRUE;
    }
    template <typename... A>
    jint callInt(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return 0;
        jint result = _env->CallIntMethod(object, method, arg(args)...);
        return failed() ? 0 : result;
    }
    template <typename... A>
    jlong callLong(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return 0;
        jlong result = _env->CallLongMethod(object, method, arg(args)...);
        return failed() ? 0 : result;
    }
    template <typename... A>
    jfloat callFloat(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return 0.0f;
        jfloat result = _env->CallFloatMethod(object, method, arg(args)...);
        return failed() ? 0.0f : result;
    }
    // The returned Java string as UTF-8; empty for null.
    template <typename... A>
    std::string callString(jobject object, jmethodID method, const A&... args) {
        if (!ready(object, method)) return std::string();
        jobject result = _env->CallObjectMethod(object, method, arg(args)...);
        if (failed() || !result) return std::string();
        return toString(static_cast<jstring>(result));
    }

private:
    bool ready(jobject object, jmethodID method) const { return _env && object && method; }
    std::string toString(jstring text);
    jstring arg(const char* text) { return str(text ? text : ""); }
    jstring arg(const std::string& text) { return str(text); }
    jint arg(int value) { return value; }
    jboolean arg(bool value) { return value ? JNI_TRUE : JNI_FALSE; }
    jobject arg(jobject value) { return value; }

    const char* _operation;
    JNIEnv* _env = nullptr;
    bool _framed = false;
    bool _threw = false;
};
