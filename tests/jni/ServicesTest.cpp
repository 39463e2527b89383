// Privacy pages, store services, image sharing and analytics over their stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

#include "Jvm.h"
#include "KLPrivacyManager.h"
#include "QVAnalysis.h"
#include "QVSocialNetwork.h"
#include "QVStoreService.h"
#include "TempDir.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

// Each test drives a native service against the Java test classes in a VM: it binds a class, sets
// the answers Java will give, calls the native side and compares the recorded Java calls. Results
// that Java sends back are fired through jvm::call and take effect when the engine thread's queue
// is drained, so the tests check the state before and after the drain. The recorded calls, the
// queue, the clock and the singletons are shared by the whole process. For that reason setup
// clears the queue, tests empty the call list before they measure, and a manual clock fixes the
// wall time.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work still queued by an earlier test would otherwise run in this test's first drain.
        engine::EngineThread::clear();
        engine::Clock::install(&clock);
    }
    // The clock is a member of the fixture, so the installed pointer must go before the fixture
    // does.
    void TearDown() override { engine::Clock::install(nullptr); }
    // The second value is the wall time in seconds. The sharing test expects it as milliseconds in
    // a file name, and the visit test adds its own offsets to the same base.
    engine::ManualClock clock{0.0, 1767225600.0};
};

TEST_F(ServicesTest, PrivacyPagesAndTheAcceptanceThatRunsOnceOnTheEngineThread) {
    jobject java = jvm::makeBound(jvm::kPrivacy);
    jvm::setStatic(jvm::kPrivacy, "dialogAnswer", true);
    // Drops whatever was recorded during binding, so the list compared below starts with the first
    // page call.
    jvm::takeCalls();
    auto* privacy = KLPrivacyManager::getInstance();
    privacy->showPrivacyDetail();
    privacy->showUserProtocolDetail();
    privacy->showKidsPrivacyDetail();
    privacy->showKidsUserProtocolDetail();
    EXPECT_EQ(jvm::takeCalls(), (std::vector<std::string>{"KLPrivacyManager.showPrivacyDetail()",
                                                          "KLPrivacyManager.showUserProtocolDetail()",
                                                          "KLPrivacyManager.showKidsPrivacyDetail()",
                                                          "KLPrivacyManager.showKidsUserProtocolDetail()"}));
    EXPECT_TRUE(privacy->canPriacyPolicy());

    int accepted = 0;
    std::thread::id thread;
    // The callback captures locals by reference, which holds because the drains that can run it
    // happen inside this test.
    EXPECT_TRUE(privacy->showLoginPrivacyDialog([&] {
        ++accepted;
        thread = std::this_thread::get_id();
    }));
    EXPECT_TRUE(privacy->showLoginPrivacyDialog(nullptr)) << "an empty callback keeps the stored one";
    // Firing the accept only queues work: the counter is still 0 on the next line, although the
    // Java call has returned.
    jvm::call(java, "fireAccept", "(I)V", 2);
    EXPECT_EQ(accepted, 0);
    engine::EngineThread::drain();
    EXPECT_EQ(accepted, 1);
    // drain() runs the callback on the thread that calls it, here the test's own, whichever thread
    // Java reported from.
    EXPECT_EQ(thread, std::this_thread::get_id());
    jvm::call(java, "fireAccept", "(I)V", 1);
    engine::EngineThread::drain();
    EXPECT_EQ(accepted, 1) << "the callback was used up";
}

TEST_F(ServicesTest, StoreServicesAnswerWhatTheJavaSideSays) {
    jvm::makeBound(jvm::kStore);
    // Answers are stored per switch name. "unknown" gets no entry, and the expected answer for a
    // name without one is false.
    jvm::putStatic(jvm::kStore, "switches", "MutualPush", true);
    jvm::putStatic(jvm::kStore, "switches", "incentive_ad_2", false);
    // The value needs 64 bits, and its last digits, 123, would be lost if any step on the way cut
    // it down to whole seconds.
    jvm::setStatic(jvm::kStore, "serverTime", 1767225600123LL);
    jvm::setStatic(jvm::kStore, "ratingEntrance", true);
    jvm::takeCalls();
    // Echo and capture are global log settings. Both are put back at the end of the test, or later
    // tests would run without log output.
    engine::log::setEcho(false);
    engine::log::startCapture();
    QVStoreService store;
    EXPECT_TRUE(store.getSwitchState("MutualPush"));
    EXPECT_FALSE(store.getSwitchState("incentive_ad_2"));
    EXPECT_FALSE(store.getSwitchState("unknown"));
    EXPECT_TRUE(store.showRatingntrance());
    EXPECT_EQ(store.getServerTimeLumo(), 1767225600123LL);
    store.showOppoMoreGame();
    store.showUserCenter();
    // The list holds the Java method names, which differ from the native ones in places:
    // showRatingntrance arrives as showRatingentrance, and getServerTimeLumo as getServerTime.
    EXPECT_EQ(jvm::takeCalls(),
              (std::vector<std::string>{"KLLumo.getSwitchState(MutualPush)", "KLLumo.getSwitchState(incentive_ad_2)",
                                        "KLLumo.getSwitchState(unknown)", "KLLumo.showRatingentrance()",
                                        "KLLumo.getServerTime()", "KLLumo.showOppoMoreGame()", "KLLumo.showUserCenter()"}));
    EXPECT_TRUE(engine::log::capturedContains("JNI-------------->method_showOppoMoreGame", "from jni"));
    EXPECT_TRUE(engine::log::capturedContains("JNI-------------->method_showUserCenter", "from jni"));
    engine::log::stopCapture();
    engine::log::setEcho(true);
}

TEST_F(ServicesTest, SharingSavesTheImageAndHandsOnThePathJustWritten) {
    TempDir sd, store;
    // The settings instance is dropped after the path changes, so the next getInstance() starts
    // afresh instead of carrying over values from another test.
    engine::FileUtils::getInstance()->setWritablePath(store.path());
    engine::UserDefault::destroyInstance();
    jobject system = jvm::makeBound(jvm::kSystem);
    jobject social = jvm::makeBound(jvm::kSocial);
    jvm::setStatic(jvm::kSystem, "sdCardPath", sd.path().c_str());
    jvm::takeCalls();
    // The name is the wall time in milliseconds: 1767225600.0 s becomes 1767225600000.jpg in the
    // "share" folder of the storage path.
    const std::string expected = sd.path() + "/share/1767225600000.jpg";
    auto writer = [](const std::string& path) {
        std::ofstream(path) << "jpeg";
        return true;
    };

    QVSocialNetwork::getInstance()->shareWithWriter(writer);
    // The request is pending until this answer. With JNI_FALSE it ends there, so the second
    // request below has to ask again.
    jvm::call(system, "fireAlbumResult", "(ZI)V", JNI_FALSE, 1);
    engine::EngineThread::drain();
    auto calls = jvm::takeCalls();
    // Matches on the method name alone, so a share with a wrong or empty path would be counted
    // too.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("shareWithImage") != std::string::npos; }), 0)
        << "a refused permission shares nothing";

    QVSocialNetwork::getInstance()->shareWithWriter(writer);
    jvm::call(system, "fireAlbumResult", "(ZI)V", JNI_TRUE, 1);
    engine::EngineThread::drain();
    calls = jvm::takeCalls();
    // Searches the list instead of comparing it whole, because a granted share makes other Java
    // calls besides this one.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SocialNetworkCenter.shareWithImage(" + expected + ")"), calls.end());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid"), expected);

    std::vector<int> codes;
    jvm::call(social, "fireNetworkResult", "(II)V", 7, 1);
    engine::EngineThread::drain();  // no callback set: only logged
    QVSocialNetwork::getInstance()->shareResultCallback = [&](int code) { codes.push_back(code); };
    jvm::call(social, "fireNetworkResult", "(II)V", 3, 2);
    EXPECT_TRUE(codes.empty()) << "the result waits for the engine thread";
    engine::EngineThread::drain();
    // Code 3 fired with a count of 2 arrives twice. Unlike the privacy acceptance, this callback
    // stays set and runs for each result.
    EXPECT_EQ(codes, (std::vector<int>{3, 3}));
    // The singleton outlives the test while the callback refers to the local vector, so it must be
    // removed here.
    QVSocialNetwork::getInstance()->shareResultCallback = nullptr;
    engine::UserDefault::destroyInstance();
}

TEST_F(ServicesTest, VisitTimesShareOneBeginSlotAndCountWholeSeconds) {
    jvm::makeBound(jvm::kAnalytics);
    auto* analytics = QVAnalysis::getInstance();
    struct Step {
        char op;  // 'b' begin, 'e' end, 'w' wait
        const char* name;
        double seconds;  // wall time set before a begin or end, or added by a wait
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    };
    // Worked through: 163.9 and 100.0 give 163 - 100 = 63. 10.9 and 11.1 give 11 - 10 = 1, though
    // only 0.2 s passed. A's end at 1007 counts from B's begin at 1005, giving 2 and not 7. The
    // end at 80 leaves the begin at 50 in place, so the end at 81 still gives 31.
    const Case cases[] = {
        {"one visit", {{'b', "MakeupID", 100.0}, {'e', "MakeupID", 163.9}}, {"MakeupID,63"}},
        {"seconds are truncated before subtracting", {{'b', "HairDesignID", 10.9}, {'e', "HairDesignID", 11.1}},
         {"HairDesignID,1"}},
        {"a second begin restarts the first visit's clock",
         {{'b', "A", 1000.0}, {'b', "B", 1005.0}, {'e', "A", 1007.0}}, {"A,2"}},
        {"an end subtracts whatever began last", {{'b', "DressUpID", 50.0}, {'e', "StageDesignID", 80.0}, {'e', "DressUpID", 81.0}},
         {"StageDesignID,30", "DressUpID,31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jvm::takeCalls();
        // Begin and end also print to stdout. The capture is closed before the checks, so failure
        // messages are not swallowed.
        testing::internal::CaptureStdout();
        for (const Step& s : c.steps) {
            // The base is a whole number of seconds, so any fraction comes from the step itself.
            clock.setWall(1767225600.0 + s.seconds);
            if (s.op == 'b') analytics->beginEvent(s.name);
            if (s.op == 'e') analytics->endEvent(s.name);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        std::vector<std::string> expected;
        for (const auto& e : c.sent) {
            const auto comma = e.find(',');
            // Expands the short form: "A,2" becomes "QVAnalytics.sendEvent(A,2,)", where the last,
            // empty field is the missing parameter map.
            expected.push_back("QVAnalytics.sendEvent(" + e.substr(0, comma) + "," + e.substr(comma + 1) + ",)");
        }
        EXPECT_EQ(jvm::takeCalls(), expected);
        // One printed line per step, for begins and ends alike.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(c.steps.size()));
        EXPECT_NE(out.find("***************************\n"), std::string::npos);
    }

    analytics->sendEvent("MyBandID", "ckick");
    analytics->sendEvent("ShoppingMallID", "show", {{"b", "2"}, {"a", "1"}});
    // The stand-in records the map in the order of its puts: ascending keys, where a plain hash
    // map would give "a", "q", "b".
    analytics->sendEvent("ShoppingMallID", "show", {{"q", "3"}, {"b", "2"}, {"a", "1"}});
    analytics->setDebugMode(true);
    EXPECT_TRUE(analytics->getDebugMode());
    analytics->endSession();
    EXPECT_EQ(jvm::takeCalls(), (std::vector<std::string>{"QVAnalytics.sendEvent(MyBandID,ckick,)",
                                                          "QVAnalytics.sendEvent(ShoppingMallID,show,{a=1, b=2})",
                                                          "QVAnalytics.sendEvent(ShoppingMallID,show,{a=1, b=2, q=3})",
                                                          "QVAnalytics.setDebugMode(true)", "QVAnalytics.getDebugMode()",
                                                          "QVAnalytics.endSession()"}));
}

}  // namespace
