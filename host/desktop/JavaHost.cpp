/*
 * Runs a Java VM inside this process and starts the simulated host in it. The start goes in a
 * fixed order: find the jar and the game library, join or create the VM, attach the thread, have a
 * Java class load the library, link the touch callback, then call the host's start method. Two
 * globals carry the result: the VM pointer is kept as soon as the thread is attached, the running
 * flag is set only when the last step succeeds. Changing a setting needs both.
 */
#include "JavaHost.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"

// Defined by the game library; programs without it start no Java host.
extern "C" const char* bandstyle_library_name() __attribute__((weak));

namespace desktop {
namespace {

using CreateVMFn = jint (*)(JavaVM**, void**, void*);
using CreatedVMsFn = jint (*)(JavaVM**, jsize, jsize*);

// This can be set while g_running is false, when the VM came up but the host did not. A non-null
// vm() therefore does not mean that the host runs.
JavaVM* g_vm = nullptr;
bool g_running = false;

const char* kTag = "javahost";

std::string executableDir() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back for the one added below. A
    // program at /opt/game/bin/demo gives /opt/game/bin.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return ".";
    buffer[n] = '\0';
    std::string path(buffer);
    return path.substr(0, path.rfind('/'));
}

bool fileExists(const std::string& path) { return !path.empty() && ::access(path.c_str(), R_OK) == 0; }

std::string defaultJar() {
    const std::string beside = executableDir() + "/../java/bandstyle-host.jar";
    if (fileExists(beside)) return beside;
#ifdef BS_HOST_JAR
    return BS_HOST_JAR;
#else
    // Returned even though it was not found, so that the error logged by start names the path that
    // was tried.
    return beside;
#endif
}

std::string gameLibraryPath() {
    // The weak symbol's address is null in a program without the game library. Otherwise dladdr
    // tells which loaded file holds that address, and realpath makes the path absolute, as Java's
    // System.load requires.
    if (!bandstyle_library_name) return {};
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&bandstyle_library_name), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    return ::realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

void* openJvmLibrary() {
    std::vector<std::string> candidates;
    if (const char* home = ::getenv("JAVA_HOME")) candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
#ifdef BS_JAVA_HOME
    candidates.push_back(std::string(BS_JAVA_HOME) + "/lib/server/libjvm.so");
#endif
    candidates.push_back("/usr/lib/jvm/java-17-openjdk-amd64/lib/server/libjvm.so");
    candidates.push_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    candidates.push_back("libjvm.so");
    // The first candidate that opens wins: the environment's JAVA_HOME, then the path set at build
    // time, the usual folders, and last the bare name, which leaves the search to the dynamic
    // loader. The handle is kept open because the VM's code lives in it.
    for (const auto& path : candidates) {
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return handle;
    }
    ENGINE_LOG(Error, kTag, "no Java VM library found (set JAVA_HOME)");
    return nullptr;
}

// A VM already running in this process, or a new one with the host's jar on its class path.
JavaVM* obtainVm(const std::string& jar) {
    void* jvm = openJvmLibrary();
    if (!jvm) return nullptr;
    auto created = reinterpret_cast<CreatedVMsFn>(::dlsym(jvm, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVMFn>(::dlsym(jvm, "JNI_CreateJavaVM"));
    if (!created || !create) {
        ENGINE_LOG(Error, kTag, "the Java VM library has no invocation interface");
        return nullptr;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    // A VM that already runs keeps the class path it was created with; the jar passed here has no
    // effect on it.
    if (created(&vm, 1, &count) == JNI_OK && count > 0) return vm;

    std::string classPath = "-Djava.class.path=" + jar;
    JavaVMOption options[1];
    // The option only points into classPath, so that string has to live until the create call
    // returns.
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[0].extraInfo = nullptr;
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches this thread. The env is dropped here because start asks for it
    // again, in the same way for a new VM and a joined one.
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ENGINE_LOG(Error, kTag, "the Java VM did not start");
        return nullptr;
    }
    return vm;
}

// Logs and clears a pending Java exception, with which most JNI calls must not be made. It reports
// exceptions only, so callers also test their lookup results for null.
bool failed(JNIEnv* env, const char* step) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ENGINE_LOG(Error, kTag, "%s failed", step);
    return true;
}

// The host's multi-touch switch, called back on the thread that asked the host (the engine's).
void JNICALL viewMultipleTouch(JNIEnv*, jclass, jboolean enabled) {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->setMultipleTouchEnabled(enabled == JNI_TRUE);
    }
}

// The simulated host's calls into this program; false (logged) when the host lacks them.
bool linkView(JNIEnv* env, jclass host) {
    JNINativeMethod methods[] = {
        {const_cast<char*>("viewMultipleTouchNative"), const_cast<char*>("(Z)V"), reinterpret_cast<void*>(&viewMultipleTouch)},
    };
    if (env->RegisterNatives(host, methods, 1) != JNI_OK || failed(env, "the view link")) return false;
    // The flag is raised after the native method is registered, so Java code that sees it true can
    // already make the call.
    jfieldID linked = env->GetStaticFieldID(host, "viewLinked", "Z");
    if (failed(env, "the view link flag") || !linked) return false;
    env->SetStaticBooleanField(host, linked, JNI_TRUE);
    return true;
}

void writeDefaultSettings(const std::string& path) {
    // An existing file is left as it is, so edited settings survive the next run.
    if (fileExists(path)) return;
    std::ofstream out(path);
    out << "# Settings and remote switches of the simulated host (docs/java-host.md)\nMutualPush=true\nincentive_ad_2=true\n";
}

}  // namespace

bool JavaHost::wantsJava(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--no-java") == 0) return false;
    }
    return true;
}

bool JavaHost::start(const JavaHostOptions& options) {
    const std::string jar = options.jarPath.empty() ? defaultJar() : options.jarPath;
    const std::string library = options.libraryPath.empty() ? gameLibraryPath() : options.libraryPath;
    if (!fileExists(jar) || library.empty()) {
        ENGINE_LOG(Error, kTag, "host jar (%s) or game library (%s) missing", jar.c_str(), library.c_str());
        return false;
    }
    JavaVM* vm = obtainVm(jar);
    if (!vm) return false;
    JNIEnv* env = nullptr;
    // GetEnv succeeds when this thread is already attached, as it is after creating the VM.
    // Attaching is for a joined VM that does not know this thread yet.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        ENGINE_LOG(Error, kTag, "cannot attach to the Java VM");
        return false;
    }
    g_vm = vm;
    // The frame collects the local references made below, and PopLocalFrame frees them together.
    // Without it they would pile up, since this native thread does not return into Java, which
    // would release them.
    if (env->PushLocalFrame(16) != JNI_OK) {
        failed(env, "local frame");
        return false;
    }

    bool ok = false;
    // The loop runs once; it lets a failing step break out to the PopLocalFrame below, which must
    // be reached on each path after the push.
    do {
        // The VM binds the native entries by their exported names in the library, which must be
        // loaded through the stand-ins' class loader.
        jclass loader = env->FindClass("com/bandstyle/host/NativeLibrary");
        jmethodID load = loader ? env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
        if (failed(env, "the library loader lookup") || !load) break;
        env->CallStaticVoidMethod(loader, load, env->NewStringUTF(library.c_str()));
        if (failed(env, "System.load")) break;

        jclass host = env->FindClass("com/bandstyle/host/DesktopHost");
        // The signature asks for four strings and a long and returns a boolean. It must match the
        // Java method exactly, and the arguments of the call below must keep its order.
        jmethodID hostStart =
            host ? env->GetStaticMethodID(host, "start",
                                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)Z")
                 : nullptr;
        if (failed(env, "the simulated host lookup") || !hostStart) break;
        // A missing link is logged but does not stop the start; the host then runs without that
        // switch.
        if (!linkView(env, host)) ENGINE_LOG(Error, kTag, "the host's multi-touch switch does not reach the view");
        // Trailing slashes go before file names are appended: "/tmp/save//" becomes "/tmp/save",
        // while a lone "/" stays as it is.
        std::string dir = options.writableDir.empty() ? std::string(".") : options.writableDir;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        const std::string log = options.logFile.empty() ? dir + "/host.log" : options.logFile;
        const std::string settings = options.settingsFile.empty() ? dir + "/host-settings.properties" : options.settingsFile;
        // Defaults are written for the default path alone; a settings file named by the caller is
        // not created here.
        if (options.settingsFile.empty()) writeDefaultSettings(settings);
        jboolean bound = env->CallStaticBooleanMethod(host, hostStart, env->NewStringUTF(dir.c_str()),
                                                      env->NewStringUTF(options.assetsDir.c_str()),
                                                      env->NewStringUTF(log.c_str()),
                                                      env->NewStringUTF(settings.c_str()),
                                                      static_cast<jlong>(options.playMillis));
        if (failed(env, "the simulated host") || bound != JNI_TRUE) break;
        ok = true;
    } while (false);
    env->PopLocalFrame(nullptr);
    g_running = ok;
    if (ok) ENGINE_LOG(Info, kTag, "Java host running (%s)", jar.c_str());
    return ok;
}

bool JavaHost::isRunning() { return g_running; }

bool JavaHost::setting(const std::string& name, const std::string& value, std::string* why) {
    JNIEnv* env = nullptr;
    // GetEnv does not attach, so a call from a thread the VM does not know is refused with the
    // same message as when no host runs.
    if (!g_running || !g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        *why = "no Java host runs";
        return false;
    }
    if (env->PushLocalFrame(8) != JNI_OK) {
        failed(env, "local frame");
        *why = "out of Java memory";
        return false;
    }
    bool ok = false;
    jclass host = env->FindClass("com/bandstyle/host/DesktopHost");
    jmethodID apply = host ? env->GetStaticMethodID(host, "setting", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
                           : nullptr;
    if (failed(env, "the host setting lookup") || !apply) {
        *why = "the simulated host takes no settings";
    } else {
        // The Java method answers null when it accepts the setting and otherwise a string with the
        // reason for refusing it.
        auto refusal = static_cast<jstring>(
            env->CallStaticObjectMethod(host, apply, env->NewStringUTF(name.c_str()), env->NewStringUTF(value.c_str())));
        if (failed(env, "the host setting")) {
            *why = "the simulated host failed";
        } else if (refusal) {
            // The characters belong to the VM, so they are copied into *why before they are
            // released and before the frame drops the string itself.
            const char* chars = env->GetStringUTFChars(refusal, nullptr);
            *why = chars ? chars : "refused";
            if (chars) env->ReleaseStringUTFChars(refusal, chars);
        } else {
            ok = true;
        }
    }
    env->PopLocalFrame(nullptr);
    return ok;
}

JavaVM* JavaHost::vm() { return g_vm; }

}  // namespace desktop
