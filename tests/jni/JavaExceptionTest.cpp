// A host method that throws: every bridge clears the Java exception, logs it under "from jni" and
// answers as it would without the Java side, whatever the method returns; the next call, which
// does not throw, gets Java's answer again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnalyticsJNI.h"
#include "Jvm.h"
#include "KLPrivacyManager.h"
#include "QVAdsManager.h"
#include "QVSocialNetworkJNI.h"
#include "QVStoreService.h"
#include "QVSystemFunction.h"
#include "SystemFunctionManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

namespace {

std::string text(bool b) { return b ? "true" : "false"; }
// Stands for the answer of a void bridge. In "return ads->preload(), none();" the comma operator
// runs the call first and then yields "-".
std::string none() { return "-"; }

// Where the bridge returns a value, the two answers must differ, or a bridge stuck on its fallback
// would pass. Void rows have "-" for both, so there the recorded call and the log line carry the
// proof.
struct Row {
    std::string javaMethod;  // "Owner.method" of the stand-in that throws; the bridge logs the method name
    std::function<std::string()> call;
    std::string fallback;    // the answer when the Java method throws
    std::string javaAnswer;  // the answer when it does not
};

class JavaExceptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* standIn : {jvm::kAds, jvm::kPrivacy, jvm::kStore, jvm::kSocial, jvm::kAnalytics}) {
            jvm::makeBound(standIn);
        }
        // Kept because the album answer is fired from this very object.
        systemJava = jvm::makeBound(jvm::kSystem);
        jvm::setStatic(jvm::kAds, "allReady", true);
        jvm::setStatic(jvm::kPrivacy, "dialogAnswer", true);
        // The opposite of the fallback, which is true for the network.
        jvm::setStatic(jvm::kSystem, "network", false);
        jvm::setStatic(jvm::kSystem, "multipleTouch", true);
        jvm::setStatic(jvm::kSystem, "sdCardPath", "/sdcard");
        jvm::putStatic(jvm::kSystem, "assetCounts", "ui/icons", 14);
        // Too large for 32 bits, so a bridge that cut the long down to an int would give another
        // number.
        jvm::setStatic(jvm::kStore, "serverTime", 1767225600123LL);
        jvm::putStatic(jvm::kStore, "switches", "MutualPush", true);
        jvm::setStatic(jvm::kAnalytics, "debugMode", true);
        // Drops work that earlier tests left posted, which would otherwise run in the album row's
        // drain().
        engine::EngineThread::clear();
        engine::log::setEcho(false);
        engine::log::startCapture();
    }
    // The scripted failure and the log settings outlive the test object, so they are put back here
    // even when a test stops early.
    void TearDown() override {
        jvm::throwOn(nullptr);
        engine::log::stopCapture();
        engine::log::setEcho(true);
    }
    jobject systemJava = nullptr;
};

TEST_F(JavaExceptionTest, EveryBridgeClearsLogsAndAnswersItsDefault) {
    QVSystemFunction system;
    QVStoreService store;
    // This answer comes through a callback and not as a return value. The callback writes to a
    // local by reference, so it has to run before the lambda returns; drain() sees to that. "none"
    // would mean that it never ran. When the request throws, the refusal must stand although a
    // granted result is fired right after it: the expected answer is "false".
    auto album = [this] {
        std::string answer = "none";
        SystemFunctionManager::getInstance()->checkAlbumPermission([&answer](bool granted) { answer = text(granted); });
        jvm::call(systemJava, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
        engine::EngineThread::drain();
        return answer;
    };
    auto ads = QVAdsManager::getInstance();
    auto privacy = KLPrivacyManager::getInstance();
    auto analytics = AnalyticsJNI::getInstance();
    // The lambdas capture the locals above by reference, so the table must not outlive this
    // function.
    const Row rows[] = {
        // void, boolean
        {"KLAdsManager.preloadAllAds", [&] { return ads->preload(), none(); }, "-", "-"},
        {"KLAdsManager.showRewardedAds", [&] { return text(ads->showRewardAds("free")); }, "false", "true"},
        {"KLPrivacyManager.showPrivacyDetail", [&] { return privacy->showPrivacyDetail(), none(); }, "-", "-"},
        {"KLPrivacyManager.showLoginPrivacyDialog", [&] { return text(privacy->showLoginPrivacyDialog(nullptr)); },
         "false", "true"},
        {"QVSystemFunction.popAlertDialog", [&] { return system.popAlertDialog("a", "b"), none(); }, "-", "-"},
        // without an answer the network and the tablet count as there, as without the Java side
        {"QVSystemFunction.checkNetworkAvailable", [&] { return text(system.checkNetworkAvailable()); }, "true", "false"},
        {"QVSystemFunction.isTabletAvailable", [&] { return text(system.isTablet()); }, "true", "false"},
        {"QVSystemFunction.isMultipleTouchEnabled", [&] { return text(system.isMultipleTouchEnabled()); }, "false",
         "true"},
        // int: the folder as the engine resolves it (none here)
        {"QVSystemFunction.listAssetFiles", [&] { return std::to_string(system.listAssetFiles("ui/icons")); }, "0", "14"},
        // float
        {"QVSystemFunction.densityScale", [&] { return std::to_string(system.densityScale()); }, "0.000000", "2.000000"},
        // String
        {"QVSystemFunction.getSdCardPath", [&] { return system.getSDCardPath(); }, "", "/sdcard"},
        {"QVSystemFunction.getAppVersionString", [&] { return system.getAppVersionString(); }, "", "1.0.0"},
        // a request that could not be made is refused on a later turn
        {"QVSystemFunction.checkAlbumPermission", album, "false", "true"},
        // long
        {"KLLumo.getServerTime", [&] { return std::to_string(store.getServerTimeLumo()); }, "0", "1767225600123"},
        {"KLLumo.getSwitchState", [&] { return text(store.getSwitchState("MutualPush")); }, "false", "true"},
        {"KLLumo.showUserCenter", [&] { return store.showUserCenter(), none(); }, "-", "-"},
        {"SocialNetworkCenter.shareWithImage",
         [] { return QVSocialNetworkJNI::getInstance()->shareWithImage("/sdcard/a.jpg"), none(); }, "-", "-"},
        {"QVAnalytics.sendEvent", [&] { return analytics->sendEvent("MyBandID", "ckick"), none(); }, "-", "-"},
        {"QVAnalytics.sendEvent", [&] { return analytics->sendEvent("ShoppingMallID", "show", {{"a", "1"}}), none(); },
         "-", "-"},
        {"QVAnalytics.getDebugMode", [&] { return text(analytics->getDebugMode()); }, "false", "true"},
    };
    JNIEnv* env = jvm::env();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.javaMethod);
        // The log names the method without its owner: "KLAdsManager.preloadAllAds" gives
        // "preloadAllAds". The exception's own message has both.
        const std::string method = row.javaMethod.substr(row.javaMethod.find('.') + 1);
        engine::log::clearCaptured();
        jvm::takeCalls();
        jvm::throwOn(row.javaMethod.c_str());
        EXPECT_EQ(row.call(), row.fallback);
        jvm::throwOn(nullptr);
        // An uncleared exception stays pending on the thread, and most JNI functions must not be
        // called in that state.
        EXPECT_FALSE(env->ExceptionCheck()) << "the exception was cleared";
        const auto calls = jvm::takeCalls();
        // The bracket ends the method name, so a longer name with the same start does not match,
        // while the arguments are left open.
        const std::string prefix = row.javaMethod + "(";
        // rfind with position 0 matches at the start of the text alone. The check matters because
        // a bridge without its Java side could give the same fallback without calling Java at all.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }))
            << "the Java method was reached";
        const std::string line =
            "Java exception in " + method + ": java.lang.IllegalStateException: scripted failure of " + row.javaMethod;
        int logged = 0;
        for (const auto& record : engine::log::captured()) {
            if (record.message == line && record.tag == "from jni" && record.priority == engine::LogPriority::Error) ++logged;
        }
        // Zero would mean a swallowed exception, two that it was reported twice.
        EXPECT_EQ(logged, 1) << line;
        // The same call again, now without the failure: one exception must not unbind the bridge
        // or leave it on its fallback.
        EXPECT_EQ(row.call(), row.javaAnswer) << "the bridge is still bound";
    }
}

}  // namespace
