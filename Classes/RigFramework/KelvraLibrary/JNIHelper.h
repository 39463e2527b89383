#pragma once
#include <jni.h>

#include <atomic>
#include <cstddef>
#include <string>

// One Java method a bridge needs: its name, JNI signature and the line logged when it is missing.
struct JniMethodInfo {
    const char* name;
    const char* signature;
    const char* missingLine;
};

// Keeper of the process's Java VM: hands each thread its JNI environment and makes and drops global
// references. Every service bridge reaches Java through it.
class JNIHelper {
public:
    static JNIHelper* getInstance();
    virtual ~JNIHelper();

    // Keeps the environment's Java VM; logs "get JavaVM Failed!" when it has none.
    virtual void init(JNIEnv* env);

    // The calling thread's environment. A thread the VM already knows gets its own environment; a
    // native thread is attached (as a daemon named "NativeThread") and detached again when it ends.
    // Null without a VM or when the attach fails.
    JNIEnv* getJNIEnv();

    // A new global reference to the object; the caller's local reference is consumed. Null for null.
    jobject makeGlobalRef(jobject object);
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    void deleteGlobalRef(jobject object);
    void deleteGlobalRef(JNIEnv* env, jobject object);

    // A global reference to a new object of the class, made without running a constructor.
    jobject getJObject(jclass clazz);
    jobject getJObject(const std::string& className);
    // A global reference to the class ("a.b.C" or "a/b/C"), null when it cannot be found.
    jclass getJClass(const std::string& className);

    // Looks the methods up in table order into out; the first one missing logs its line and ends the
    // lookup with false (its exception cleared).
    static bool lookupMethods(JNIEnv* env, jclass clazz, const JniMethodInfo* table, size_t count, jmethodID* out);

    // Clears a pending Java exception and logs it (with the operation's name); true when there was one.
    static bool clearException(JNIEnv* env, const char* operation);

    // Text crossing the boundary as UTF-16, so that any valid UTF-8 survives (the VM's own
    // "modified UTF-8" differs for characters outside the basic plane and for NUL).
    static jstring newString(JNIEnv* env, const std::string& utf8);
    static std::string toString(JNIEnv* env, jstring text);

    // Set by a bridge's init on a Java thread, read by every thread.
    static std::atomic<JavaVM*> stJavaVM;

private:
    JNIHelper() = default;
};
