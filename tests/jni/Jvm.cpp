/*
 * Starts one Java VM for the process on first use and wraps the raw JNI steps the tests need:
 * creating objects, calling methods, writing static fields and reading back recorded calls. The
 * helpers get their JNIEnv from env(), which creates the VM or attaches the calling thread when
 * needed. Class lookups by name mostly go through findClass, static field writes through
 * withField, and results of the recorder through recorderCall and then strings. After a lookup or
 * call, check turns a pending Java exception into a test failure and clears it. Local references
 * are deleted by hand, since test code runs outside any Java frame that would free them on return.
 */
#include "Jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>

// What LeakSanitizer reports of the Java VM (and its jar reader) at exit is the VM's own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

// Under ThreadSanitizer (the tsan preset): the VM synchronises its own memory in ways the tool
// cannot see, as it is not instrumented; races with a frame in the VM are the VM's own.
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\n"; }

namespace jvm {
namespace {

// Null until the first env() call has a finished VM, then kept to the end of the process.
JavaVM* g_vm = nullptr;

// Most JNI functions must not be called while an exception is pending, so it is printed and
// cleared here before the next step. The failure is not fatal: the caller carries on, which is why
// lookups that may yield null are tested again before use.
void check(JNIEnv* e, const std::string& what) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

// Takes the slash form of the name and returns a local reference that the caller deletes. A
// missing class ends the process, so callers can use the result without a null test.
jclass findClass(const char* name) {
    JNIEnv* e = env();
    jclass clazz = e->FindClass(name);
    check(e, std::string("FindClass ") + name);
    if (!clazz) {
        ADD_FAILURE() << "no class " << name;
        std::abort();
    }
    return clazz;
}

// Works with the JNIEnv that JNI_CreateJavaVM hands out and not with env() or findClass: g_vm is
// still null until this returns, so env() would start creating a second VM.
JavaVM* createVm() {
    // The option below points into this string, so it has to stay alive and unchanged until the VM
    // is created.
    std::string classPath = std::string("-Djava.class.path=") + BS_HOST_JAR + ":" + BS_VARIANTS_JAR;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    // The VM checks every JNI call the library makes (pending exceptions, wrong types, leaks of
    // local references past a frame's capacity).
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know makes the creation fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        std::abort();
    }
    // Loaded through the host's class loader, so that the stand-ins find their native entries.
    jclass loader = e->FindClass("com/bandstyle/host/NativeLibrary");
    // A missing class leaves load null, so one test below covers a missing class, a missing method
    // and a library that failed to load. Each of them aborts, as no bridge could work without the
    // library.
    jmethodID load = loader ? e->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
    if (load) e->CallStaticVoidMethod(loader, load, e->NewStringUTF(BS_GAME_LIBRARY));
    if (!load || e->ExceptionCheck()) {
        e->ExceptionDescribe();
        std::abort();
    }
    e->DeleteLocalRef(loader);
    return vm;
}

// Consumes the array: its local reference is deleted here, so the caller must not use it
// afterwards. A null array gives an empty vector.
std::vector<std::string> strings(jobjectArray array) {
    JNIEnv* e = env();
    std::vector<std::string> out;
    if (!array) return out;
    jsize n = e->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        // Each element is a new local reference. Deleting it within the loop keeps one alive at a
        // time, however long the array is.
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        const char* chars = e->GetStringUTFChars(s, nullptr);
        // Copies the characters, which are no longer valid once they are released on the next
        // line.
        out.emplace_back(chars);
        e->ReleaseStringUTFChars(s, chars);
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(array);
    return out;
}

// Calls a static method of the recorder that takes no arguments and returns an object array. The
// result is a local reference owned by the caller; strings deletes it.
jobjectArray recorderCall(const char* method, const char* signature) {
    JNIEnv* e = env();
    jclass recorder = findClass("com/bandstyle/host/Recorder");
    jmethodID m = e->GetStaticMethodID(recorder, method, signature);
    check(e, method);
    auto result = static_cast<jobjectArray>(e->CallStaticObjectMethod(recorder, m));
    check(e, method);
    e->DeleteLocalRef(recorder);
    return result;
}

// Finds the static field, then lets set write it with the class and field id. A field that is
// missing or of another type fails the test and set is not run. The class reference is only lent
// to set and is deleted afterwards.
template <typename Setter>
void withField(const char* className, const char* field, const char* signature, Setter set) {
    JNIEnv* e = env();
    jclass clazz = findClass(className);
    jfieldID id = e->GetStaticFieldID(clazz, field, signature);
    check(e, std::string("field ") + field);
    if (id) set(e, clazz, id);
    check(e, std::string("set ") + field);
    e->DeleteLocalRef(clazz);
}

// Boxes one primitive through the static valueOf of its box class. The signature picks the
// overload and must agree with the single variadic argument; a jboolean arrives promoted to int,
// which is how the V form of the call reads it. Returns a local reference.
jobject boxed(JNIEnv* e, const char* boxClass, const char* signature, ...) {
    jclass clazz = e->FindClass(boxClass);
    jmethodID valueOf = e->GetStaticMethodID(clazz, "valueOf", signature);
    va_list args;
    va_start(args, signature);
    jobject out = e->CallStaticObjectMethodV(clazz, valueOf, args);
    va_end(args);
    check(e, "valueOf");
    e->DeleteLocalRef(clazz);
    return out;
}

// Stores the value in a static Map field and takes over the local reference to it, deleting it
// even when the field was not found.
void put(const char* className, const char* mapField, const char* key, jobject value) {
    JNIEnv* e = env();
    withField(className, mapField, "Ljava/util/Map;", [&](JNIEnv* env_, jclass clazz, jfieldID id) {
        jobject map = env_->GetStaticObjectField(clazz, id);
        jclass mapClass = env_->FindClass("java/util/Map");
        jmethodID putMethod = env_->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        jstring jkey = env_->NewStringUTF(key);
        jobject previous = env_->CallObjectMethod(map, putMethod, jkey, value);
        // Map.put returns the value it replaced, or null for a new key; that is one more local
        // reference to free.
        if (previous) env_->DeleteLocalRef(previous);
        env_->DeleteLocalRef(jkey);
        env_->DeleteLocalRef(mapClass);
        env_->DeleteLocalRef(map);
    });
    e->DeleteLocalRef(value);
}

}  // namespace

// A JNIEnv belongs to one thread, so it is asked for anew on each call and must not be handed to
// another thread.
JNIEnv* env() {
    if (!g_vm) g_vm = createVm();
    JNIEnv* e = nullptr;
    // The thread that created the VM is attached already; another one gets an error from GetEnv
    // until it is attached here.
    if (g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) {
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
    }
    return e;
}

// The global reference outlives the local one and can be used from other threads. The caller
// releases it with DeleteGlobalRef.
jobject make(const char* className) {
    JNIEnv* e = env();
    jclass clazz = findClass(className);
    jmethodID ctor = e->GetMethodID(clazz, "<init>", "()V");
    check(e, std::string("constructor of ") + className);
    jobject local = e->NewObject(clazz, ctor);
    check(e, std::string("new ") + className);
    jobject global = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    e->DeleteLocalRef(clazz);
    return global;
}

// A failed bind is reported but the object is still returned, so the caller owns a reference
// either way.
jobject makeBound(const char* className) {
    jobject object = make(className);
    EXPECT_TRUE(callBool(object, "bind", "()Z")) << className << " did not bind";
    return object;
}

// The method is looked up on the object's runtime class. The variadic arguments must match the
// signature, as nothing converts them; a missing method fails the test and the call is skipped.
void call(jobject object, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    jclass clazz = e->GetObjectClass(object);
    jmethodID m = e->GetMethodID(clazz, method, signature);
    check(e, method);
    va_list args;
    va_start(args, signature);
    if (m) e->CallVoidMethodV(object, m, args);
    va_end(args);
    check(e, method);
    e->DeleteLocalRef(clazz);
}

// As call, for methods returning boolean. A missing method gives false besides the failure.
bool callBool(jobject object, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    jclass clazz = e->GetObjectClass(object);
    jmethodID m = e->GetMethodID(clazz, method, signature);
    check(e, method);
    va_list args;
    va_start(args, signature);
    jboolean result = m ? e->CallBooleanMethodV(object, m, args) : JNI_FALSE;
    va_end(args);
    check(e, method);
    e->DeleteLocalRef(clazz);
    return result == JNI_TRUE;
}

void setStatic(const char* className, const char* field, bool value) {
    withField(className, field, "Z", [&](JNIEnv* e, jclass c, jfieldID id) { e->SetStaticBooleanField(c, id, value); });
}

// A plain integer literal picks this overload; a Java long field needs the argument cast to long
// long, or the lookup with "I" does not find it.
void setStatic(const char* className, const char* field, int value) {
    withField(className, field, "I", [&](JNIEnv* e, jclass c, jfieldID id) { e->SetStaticIntField(c, id, value); });
}

void setStatic(const char* className, const char* field, long long value) {
    withField(className, field, "J", [&](JNIEnv* e, jclass c, jfieldID id) { e->SetStaticLongField(c, id, value); });
}

void setStatic(const char* className, const char* field, const char* value) {
    withField(className, field, "Ljava/lang/String;", [&](JNIEnv* e, jclass c, jfieldID id) {
        jstring text = value ? e->NewStringUTF(value) : nullptr;
        e->SetStaticObjectField(c, id, text);
        if (text) e->DeleteLocalRef(text);
    });
}

// Covers the three states of a Boolean field: null stores Java null, exactly "true" stores true,
// and other text such as "yes" stores false.
void setStaticBoxed(const char* className, const char* field, const char* boxedBool) {
    withField(className, field, "Ljava/lang/Boolean;", [&](JNIEnv* e, jclass c, jfieldID id) {
        jobject value = boxedBool ? boxed(e, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;",
                                          std::string(boxedBool) == "true" ? JNI_TRUE : JNI_FALSE)
                                  : nullptr;
        e->SetStaticObjectField(c, id, value);
        if (value) e->DeleteLocalRef(value);
    });
}

void putStatic(const char* className, const char* mapField, const char* key, bool value) {
    // The boxed value is not freed here, because put deletes it.
    put(className, mapField, key, boxed(env(), "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", value ? JNI_TRUE : JNI_FALSE));
}

void putStatic(const char* className, const char* mapField, const char* key, int value) {
    put(className, mapField, key, boxed(env(), "java/lang/Integer", "(I)Ljava/lang/Integer;", value));
}

std::vector<std::string> takeCalls() { return strings(recorderCall("take", "()[Ljava/lang/String;")); }

std::vector<std::string> callThreads() { return strings(recorderCall("threadNames", "()[Ljava/lang/String;")); }

void awaitHost() {
    JNIEnv* e = env();
    jclass recorder = findClass("com/bandstyle/host/Recorder");
    jmethodID m = e->GetStaticMethodID(recorder, "awaitIdle", "()V");
    e->CallStaticVoidMethod(recorder, m);
    check(e, "awaitIdle");
    e->DeleteLocalRef(recorder);
}

// The text is only a local reference for the length of the call; a null call is passed on as Java
// null.
void throwOn(const char* call) {
    JNIEnv* e = env();
    jclass recorder = findClass("com/bandstyle/host/Recorder");
    jmethodID m = e->GetStaticMethodID(recorder, "throwOn", "(Ljava/lang/String;)V");
    jstring text = call ? e->NewStringUTF(call) : nullptr;
    e->CallStaticVoidMethod(recorder, m, text);
    check(e, "throwOn");
    if (text) e->DeleteLocalRef(text);
    e->DeleteLocalRef(recorder);
}

}  // namespace jvm
