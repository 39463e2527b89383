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
std::string none() { return "-"; }

struct Row {
    const char* javaMethod;  // "Owner.method" of the stand-in that throws
    const char* operation;   // the bridge's name for the call in its log line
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
        systemJava = jvm::makeBound(jvm::kSystem);
        jvm::setStatic(jvm::kAds, "allReady", true);
        jvm::setStatic(jvm::kPrivacy, "dialogAnswer", true);
        jvm::setStatic(jvm::kSystem, "network", false);
        jvm::setStatic(jvm::kSystem, "multipleTouch", true);
        jvm::setStatic(jvm::kSystem, "sdCardPath", "/sdcard");
        jvm::putStatic(jvm::kSystem, "assetCounts", "ui/icons", 14);
        jvm::setStatic(jvm::kStore, "serverTime", 1767225600123LL);
        jvm::putStatic(jvm::kStore, "switches", "MutualPush", true);
        jvm::setStatic(jvm::kAnalytics, "debugMode", true);
        engine::EngineThread::clear();
        engine::log::setEcho(false);
        engine::log::startCapture();
    }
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
    auto album = [this] {
        std::string answer = "none";
        SystemFunctionManager::getInstance()->checkAlbumPermission([&answer](bool granted) { answer = text(granted); });
        jvm::call(systemJava, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
        engine::EngineThread::drain();
        return answer;
    };
    const Row rows[] = {
        // void, boolean
        {"KLAdsManager.preloadAllAds", "preloadAllAds", [] { return QVAdsManager::getInstance()->preload(), none(); }, "-", "-"},
        {"KLAdsManager.showRewardedAds", "showRewardedAds", [] { return text(QVAdsManager::getInstance()->showRewardAds("free")); }, "false", "true"},
        {"KLPrivacyManager.showPrivacyDetail", "showPrivacyDetail", [] { return KLPrivacyManager::getInstance()->showPrivacyDetail(), none(); }, "-", "-"},
        {"KLPrivacyManager.showLoginPrivacyDialog", "showLoginPrivacyDialog", [] { return text(KLPrivacyManager::getInstance()->showLoginPrivacyDialog(nullptr)); }, "false", "true"},
        {"QVSystemFunction.popAlertDialog", "popAlertDialog", [&] { return system.popAlertDialog("a", "b"), none(); }, "-", "-"},
        // without an answer the network counts as up, as without the Java side
        {"QVSystemFunction.checkNetworkAvailable", "checkNetworkAvailable", [&] { return text(system.checkNetworkAvailable()); }, "true", "false"},
        {"QVSystemFunction.isTabletAvailable", "isTabletAvailable", [&] { return text(system.isTablet()); }, "true", "false"},
        {"QVSystemFunction.isMultipleTouchEnabled", "isMultipleTouchEnabled", [&] { return text(system.isMultipleTouchEnabled()); }, "false", "true"},
        // int: the folder as the engine resolves it (none here)
        {"QVSystemFunction.listAssetFiles", "listAssetFiles", [&] { return std::to_string(system.listAssetFiles("ui/icons")); }, "0", "14"},
        // float
        {"QVSystemFunction.densityScale", "densityScale", [&] { return std::to_string(system.densityScale()); }, "0.000000", "2.000000"},
        // String
        {"QVSystemFunction.getSdCardPath", "getSdCardPath", [&] { return system.getSDCardPath(); }, "", "/sdcard"},
        {"QVSystemFunction.getAppVersionString", "getAppVersionString", [&] { return system.getAppVersionString(); }, "", "1.0.0"},
        // a request that could not be made is refused on a later turn
        {"QVSystemFunction.checkAlbumPermission", "checkAlbumPermission", album, "false", "true"},
        // long
        {"KLLumo.getServerTime", "getServerTime", [&] { return std::to_string(store.getServerTimeLumo()); }, "0", "1767225600123"},
        {"KLLumo.getSwitchState", "getSwitchState", [&] { return text(store.getSwitchState("MutualPush")); }, "false", "true"},
        {"KLLumo.showUserCenter", "showUserCenter", [&] { return store.showUserCenter(), none(); }, "-", "-"},
        {"SocialNetworkCenter.shareWithImage", "shareWithImage", [] { return QVSocialNetworkJNI::getInstance()->shareWithImage("/sdcard/a.jpg"), none(); }, "-", "-"},
        {"QVAnalytics.sendEvent", "sendEvent", [] { return AnalyticsJNI::getInstance()->sendEvent("MyBandID", "ckick"), none(); }, "-", "-"},
        {"QVAnalytics.sendEvent", "sendEvent", [] { return AnalyticsJNI::getInstance()->sendEvent("ShoppingMallID", "show", {{"a", "1"}}), none(); }, "-", "-"},
        {"QVAnalytics.getDebugMode", "getDebugMode", [] { return text(AnalyticsJNI::getInstance()->getDebugMode()); }, "false", "true"},
    };
    JNIEnv* env = jvm::env();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.javaMethod);
        engine::log::clearCaptured();
        jvm::takeCalls();
        jvm::throwOn(row.javaMethod);
        EXPECT_EQ(row.call(), row.fallback);
        jvm::throwOn(nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << "the exception was cleared";
        const auto calls = jvm::takeCalls();
        const std::string prefix = std::string(row.javaMethod) + "(";
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }))
            << "the Java method was reached";
        const std::string line = std::string("Java exception in ") + row.operation +
                                 ": java.lang.IllegalStateException: scripted failure of " + row.javaMethod;
        int logged = 0;
        for (const auto& record : engine::log::captured()) {
            if (record.message == line && record.tag == "from jni" && record.priority == engine::LogPriority::Error) ++logged;
        }
        EXPECT_EQ(logged, 1) << line;
        EXPECT_EQ(row.call(), row.javaAnswer) << "the bridge is still bound";
    }
}

}  // namespace
