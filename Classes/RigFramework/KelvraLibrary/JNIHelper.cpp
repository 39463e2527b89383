/*
 * Connects native code to the Java VM. init stores the VM in a shared atomic; until then getJNIEnv
 * gives null, which the functions taking or fetching an environment check for. Class and object
 * lookups return global references that the caller has to delete. Text is converted here between
 * UTF-8 and UTF-16, and clearException follows calls that may throw, because a pending exception
 * forbids most further JNI calls.
 */
#include "JNIHelper.h"

#include <algorithm>
#include <vector>

#include "JniLog.h"

std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

namespace {

// Detaches, when its thread ends, a native thread that getJNIEnv attached: a thread must not end
// while the VM still counts it as one of its own.
struct AttachedThread {
    // Stays null on threads that getJNIEnv did not attach, so the destructor leaves those alone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Writes one code point as one to four bytes. U+20AC takes the three-byte branch and becomes E2 82
// AC. The caller must have replaced surrogates beforehand, since nothing here rejects them.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on after its first byte.
std::vector<jchar> toUtf16(const std::string& in) {
    std::vector<jchar> out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    size_t n = in.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // The lead byte tells how many continuation bytes follow. C0 and C1 are kept out above
            // because they could only begin overlong forms.
            size_t need = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            uint32_t v = c & (need == 1 ? 0x1F : need == 2 ? 0x0F : 0x07);
            // The last continuation byte must lie inside the input, so a sequence cut off at the
            // end counts as malformed.
            bool ok = i + need < n;
            for (size_t k = 1; ok && k <= need; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                else v = (v << 6) | (s[i + k] & 0x3F);
            }
            // Smallest value allowed for each count of continuation bytes. E0 80 AF decodes to
            // 0x2F, below 0x800, and is refused as overlong.
            static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[need] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                len = need + 1;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // Outside the basic plane a surrogate pair is needed: U+1F600 leaves 0xF600, which
            // splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

}  // namespace

JNIHelper* JNIHelper::getInstance() {
    // Created on first use and not deleted here, so it stays usable while other static objects are
    // being destroyed.
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

JNIHelper::~JNIHelper() { stJavaVM.store(nullptr); }

void JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        JNI_LOGE("get JavaVM Failed!");
        return;
    }
    stJavaVM.store(vm);
}

JNIEnv* JNIHelper::getJNIEnv() {
    JavaVM* vm = stJavaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other state is an error.
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) {
        JNI_LOGE("attach NativeThread Failed!");
        return nullptr;
    }
    // Set only after an attach made here. Touching the thread-local object also makes its
    // destructor run when the thread ends.
    t_attached.vm = vm;
    return env;
}

jobject JNIHelper::makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    // The caller's reference is gone even if NewGlobalRef gave null, so only the returned
    // reference may be used afterwards.
    env->DeleteLocalRef(object);
    return global;
}

void JNIHelper::deleteGlobalRef(jobject object) { deleteGlobalRef(getJNIEnv(), object); }

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject object) {
    if (env && object) env->DeleteGlobalRef(object);
}

jobject JNIHelper::getJObject(jclass clazz) {
    JNIEnv* env = getJNIEnv();
    if (!env || !clazz) return nullptr;
    jobject local = env->AllocObject(clazz);
    if (clearException(env, "getJObject") || !local) return nullptr;
    return makeGlobalRef(env, local);
}

jobject JNIHelper::getJObject(const std::string& className) {
    jclass clazz = getJClass(className);
    if (!clazz) return nullptr;
    jobject object = getJObject(clazz);
    // The object keeps its own class alive, so the class reference can go whether or not the
    // object was made.
    deleteGlobalRef(clazz);
    return object;
}

jclass JNIHelper::getJClass(const std::string& className) {
    JNIEnv* env = getJNIEnv();
    if (!env || className.empty()) return nullptr;
    std::string binary = className;
    // FindClass expects slashes: "a.b.C" is looked up as "a/b/C".
    std::replace(binary.begin(), binary.end(), '.', '/');
    jclass local = env->FindClass(binary.c_str());
    if (clearException(env, "getJClass") || !local) return nullptr;
    return static_cast<jclass>(makeGlobalRef(env, local));
}

bool JNIHelper::lookupMethods(JNIEnv* env, jclass clazz, const JniMethodInfo* table, size_t count, jmethodID* out) {
    if (!env || !clazz) return false;
    for (size_t i = 0; i < count; ++i) {
        out[i] = env->GetMethodID(clazz, table[i].name, table[i].signature);
        bool thrown = env->ExceptionCheck();
        if (thrown || !out[i]) {
            // The missing method's own line first; the VM's error follows it.
            JNI_LOGE("%s", table[i].missingLine);
            clearException(env, table[i].name);
            // Entries found before the failure are wiped too, so the caller never holds a
            // half-filled table.
            for (size_t k = 0; k < count; ++k) out[k] = nullptr;
            return false;
        }
    }
    return true;
}

bool JNIHelper::clearException(JNIEnv* env, const char* operation) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the calls below, which may not run with an exception pending; the reference
    // taken above keeps the throwable available.
    env->ExceptionClear();
    std::string text = "(no description)";
    if (thrown) {
        jclass clazz = env->GetObjectClass(thrown);
        jmethodID describe = env->GetMethodID(clazz, "toString", "()Ljava/lang/String;");
        if (describe) {
            auto description = static_cast<jstring>(env->CallObjectMethod(thrown, describe));
            // The throwable's own toString may throw as well; that second exception is dropped and
            // the fallback text is logged.
            if (env->ExceptionCheck()) env->ExceptionClear();
            else if (description) text = toString(env, description);
            if (description) env->DeleteLocalRef(description);
        } else {
            // A failed GetMethodID leaves its own exception pending.
            env->ExceptionClear();
        }
        // Deleted by hand because a native thread does not return into Java, which would otherwise
        // free local references.
        env->DeleteLocalRef(clazz);
        env->DeleteLocalRef(thrown);
    }
    JNI_LOGE("Java exception in %s: %s", operation ? operation : "?", text.c_str());
    return true;
}

jstring JNIHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    std::vector<jchar> units = toUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    jstring text = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env, "newString")) return nullptr;
    return text;
}

std::string JNIHelper::toString(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text) return out;
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env, "toString")) return out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The extra increment skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form.
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}
