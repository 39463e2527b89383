// A Java thread registers a stand-in again (nativeInit) while the engine thread keeps calling the
// bridge: every call must see one whole binding, the old one or the new one, and get Java's
// answer; a binding being replaced must not be torn down under a call still using it.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "Jvm.h"
#include "QVStoreService.h"
#include "QVSystemFunction.h"
#include "SystemFunctionManager.h"
#include "engine/base/EngineThread.h"

namespace {

struct Probe {
    const char* standIn;
    std::function<std::string()> call;  // on the engine thread
    std::string javaAnswer;             // differs from the unbound answer
};

TEST(BindingRaceTest, ANativeInitOnAJavaThreadNeverTearsACallOnTheEngineThread) {
    jvm::putStatic(jvm::kStore, "switches", "MutualPush", true);
    jvm::setStatic(jvm::kSystem, "versionText", "2.3.1");
    jvm::setStatic(jvm::kSystem, "network", false);
    const Probe probes[] = {
        {jvm::kStore, [] { return std::to_string(QVStoreService().getSwitchState("MutualPush")); }, "1"},
        {jvm::kSystem, [] { return QVSystemFunction().getAppVersionString(); }, "2.3.1"},
        {jvm::kSystem, [] { return std::to_string(QVSystemFunction().checkNetworkAvailable()); }, "0"},
    };
    // Two objects per stand-in, bound in turn, so that each init replaces the object too.
    std::vector<jobject> objects;
    for (const char* standIn : {jvm::kStore, jvm::kSystem}) {
        objects.push_back(jvm::makeBound(standIn));
        objects.push_back(jvm::make(standIn));
    }

    constexpr int kRebinds = 300;
    std::atomic<bool> done{false};
    std::atomic<int> failedBinds{0};
    std::thread javaThread([&] {
        for (int i = 0; i < kRebinds; ++i) {
            for (size_t k = i % 2; k < objects.size(); k += 2) {
                if (!jvm::callBool(objects[k], "bind", "()Z")) ++failedBinds;
            }
        }
        JavaVM* vm = nullptr;
        jvm::env()->GetJavaVM(&vm);
        done.store(true);
        vm->DetachCurrentThread();
    });

    int calls = 0, wrong = 0;
    std::string firstWrong;
    while (!done.load()) {
        for (const Probe& probe : probes) {
            const std::string answer = probe.call();
            ++calls;
            if (answer != probe.javaAnswer && wrong++ == 0) firstWrong = std::string(probe.standIn) + " gave " + answer;
        }
    }
    javaThread.join();
    jvm::takeCalls();

    EXPECT_EQ(failedBinds.load(), 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong << " (of " << calls << " calls)";
    for (jobject object : objects) jvm::env()->DeleteGlobalRef(object);
}

TEST(BindingRaceTest, ADestroyOnTheEngineThreadNeverDeletesTheBridgeUnderANativeInit) {
    // The Java side asks for a destroy (carried out on the engine thread) and registers again at
    // once, over and over, while the engine thread keeps turning.
    jobject java = jvm::makeBound(jvm::kSystem);
    engine::EngineThread::clear();
    std::atomic<bool> done{false};
    std::thread javaThread([&] {
        for (int i = 0; i < 500; ++i) {
            jvm::call(java, "fireDestroy", "()V");
            jvm::callBool(java, "bind", "()Z");
        }
        JavaVM* vm = nullptr;
        jvm::env()->GetJavaVM(&vm);
        done.store(true);
        vm->DetachCurrentThread();
    });
    int turns = 0;
    while (!done.load()) {
        engine::EngineThread::drain();
        QVSystemFunction().getAppVersionString();
        ++turns;
    }
    javaThread.join();
    engine::EngineThread::drain();
    jvm::takeCalls();
    EXPECT_GT(turns, 0);
    EXPECT_TRUE(SystemFunctionManager::getInstance()->isBound()) << "the last registration came after the last destroy";
    jvm::env()->DeleteGlobalRef(java);
}

}  // namespace
