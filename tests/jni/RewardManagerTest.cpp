// The rewarded-video manager over the stand-in ads manager and system functions: the checks before
// a video, the outcome posted to a later engine turn, the reward routing between placements, and
// the readiness watch.
#include <gtest/gtest.h>

#include <algorithm>

#include "Jvm.h"
#include "QVAdsManager.h"
#include "QVRewardManager.h"
#include "engine/base/EngineThread.h"

namespace {

// Writes each outcome as placement|code|skip|name|index|value, so one string compares them all: a
// reward of 9 for guitar 12 reads "free|1|0|guitar|12|9".
struct RewardListener : KLRewardAdsDelegate {
    std::vector<std::string> played;
    int stateChanges = 0;
    void onRewardAdsStateChanged() override { ++stateChanges; }
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& name, int index,
                           int value) override {
        played.push_back(placement + "|" + std::to_string(code) + "|" + std::to_string(skip) + "|" + name + "|" +
                         std::to_string(index) + "|" + std::to_string(value));
    }
};

// Notes the ad kind and placement, such as "3571:free". It listens to the ads manager directly, so
// it also hears rewards that the rewarded-video manager does not pass on.
struct AdListener : KLAdsDelegate {
    std::vector<std::string> rewards;
    void onAdsRewarded(int type, std::string placement, int, bool) override {
        rewards.push_back(std::to_string(type) + ":" + placement);
    }
};

class RewardManagerTest : public ::testing::Test {
protected:
    // Both managers are singletons while the listeners are members of the fixture, so TearDown()
    // has to unregister them before they are destroyed. The engine queue is emptied as well, to
    // keep earlier posts from reaching the new listener.
    void SetUp() override {
        ads = jvm::makeBound(jvm::kAds);
        system = jvm::makeBound(jvm::kSystem);
        QVAdsManager::getInstance()->setRigPrepared(true);
        manager = QVRewardManager::getInstance();
        manager->addDelegate(&listener);
        QVAdsManager::getInstance()->addDelegate(&adListener);
        engine::EngineThread::clear();
        jvm::takeCalls();
    }
    void TearDown() override {
        manager->removeDelegate(&listener);
        QVAdsManager::getInstance()->removeDelegate(&adListener);
    }
    // Readiness is asked for "freeElement", although the video itself is then shown under "free";
    // the two names are not interchangeable.
    void setReady(bool ready) { jvm::putStatic(jvm::kAds, "ready", "freeElement", ready); }
    // Reports a reward that was not skipped. The value is what listeners receive as the last part
    // of the outcome.
    void reward(const char* placement, int value = 1) {
        jvm::call(ads, "fireRewarded", "(Ljava/lang/String;IZI)V", jvm::env()->NewStringUTF(placement), value,
                  JNI_FALSE, 1);
    }

    jobject ads = nullptr;
    jobject system = nullptr;
    QVRewardManager* manager = nullptr;
    RewardListener listener;
    AdListener adListener;
};

TEST_F(RewardManagerTest, FailedRequestsShowTheirAlertAndReportOnALaterTurn) {
    const std::string networkAlert = "QVSystemFunction.popAlertDialog(对不起，网络连接失败，请检查你的网络设置！,)";
    const std::string videoAlert = "QVSystemFunction.popAlertDialog(视频暂时无法播放，请稍后再试！,)";
    // These leftovers reveal whether a request stored its item. If it did not, the outcome still
    // names "earlier" and 3; if it did, it names "lipstick" and 7.
    manager->setRewardName("earlier");
    manager->setRewardIndex(3);
    struct Case {
        const char* what;
        bool network, ready, starts;
        std::vector<std::string> javaCalls;
        std::string outcome;
    };
    // The checks run in the order network, readiness, start, and the first to fail ends the
    // request. A missing network gives code 3, the other two failures give code 2, and each is
    // reported with an empty placement, skip set and value 0.
    const Case cases[] = {
        {"no network: readiness is never asked", false, true, true,
         {"QVSystemFunction.checkNetworkAvailable()", networkAlert},
         "|3|1|earlier|3|0"},
        {"no video ready: the item is not stored", true, false, true,
         {"QVSystemFunction.checkNetworkAvailable()", "KLAdsManager.isRewardAdsAvailable(freeElement)", videoAlert},
         "|2|1|earlier|3|0"},
        {"the video does not start: no alert, the item is stored", true, true, false,
         {"QVSystemFunction.checkNetworkAvailable()", "KLAdsManager.isRewardAdsAvailable(freeElement)",
          "KLAdsManager.showRewardedAds(free)"},
         "|2|1|lipstick|7|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jvm::setStatic(jvm::kSystem, "network", c.network);
        setReady(c.ready);
        jvm::putStatic(jvm::kAds, "starts", "free", c.starts);
        listener.played.clear();
        manager->showRewardAd("lipstick", 7);
        EXPECT_EQ(jvm::takeCalls(), c.javaCalls);
        EXPECT_TRUE(listener.played.empty()) << "reported only on a later turn";
        engine::EngineThread::drain();
        EXPECT_EQ(listener.played, std::vector<std::string>{c.outcome});
        // A failure ends the request, so a reward arriving later has nothing to attach to.
        EXPECT_FALSE(manager->hasPendingRequest());
    }
}

TEST_F(RewardManagerTest, OnlyTheManagersOwnPendingRequestRewardsItsListeners) {
    setReady(true);
    jvm::putStatic(jvm::kAds, "starts", "free", true);
    struct Case {
        bool request;           // the manager asked for a video first
        const char* placement;  // of the reward reported
        bool reachesListeners;
    };
    const Case cases[] = {
        {true, "free", true},       {true, "freeDial", false},   {true, "freeFans", false},
        {true, "freeShop", false},  {true, "freeDouble", false}, {true, "freeElement", false},
        {false, "free", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.request ? " after a request" : " without a request"));
        // A reward of another placement leaves the manager's request pending: start each case clean.
        if (manager->hasPendingRequest()) {
            reward("free");
            engine::EngineThread::drain();
            engine::EngineThread::drain();
        }
        listener.played.clear();
        adListener.rewards.clear();
        if (c.request) manager->showRewardAd("guitar", 12);
        reward(c.placement, 9);
        // The first turn brings the reward to the ad listeners and the manager, which posts its
        // own report for the turn after. That is why the queue is drained twice, with a check in
        // between.
        engine::EngineThread::drain();
        EXPECT_EQ(adListener.rewards, std::vector<std::string>{"3571:" + std::string(c.placement)})
            << "every reward reaches the ad listeners";
        EXPECT_TRUE(listener.played.empty()) << "rewarded-video listeners hear on the next turn";
        engine::EngineThread::drain();
        std::vector<std::string> expected;
        // Only "free" after a request gets this far: guitar, 12 and the value 9 come back as
        // "free|1|0|guitar|12|9". For the other rows the expected list stays empty.
        if (c.reachesListeners) expected.push_back(std::string(c.placement) + "|1|0|guitar|12|9");
        EXPECT_EQ(listener.played, expected);
    }
    // A delivered request is over: a second reward of the same placement reaches nobody.
    manager->showRewardAd("drum", 2);
    reward("free");
    reward("free");
    engine::EngineThread::drain();
    engine::EngineThread::drain();
    EXPECT_EQ(listener.played.back(), "free|1|0|drum|2|1");
    EXPECT_EQ(std::count(listener.played.begin(), listener.played.end(), "free|1|0|drum|2|1"), 1);
}

TEST_F(RewardManagerTest, ReadinessChangesAreAnnouncedOnceAndOnlyForRewardedVideo) {
    setReady(manager->getRewardAvailable());
    jvm::takeCalls();
    jvm::call(ads, "fireLoaded", "(II)V", 3569, 1);
    jvm::call(ads, "fireFailed", "(ILjava/lang/String;I)V", 3568, nullptr, 1);
    engine::EngineThread::drain();
    EXPECT_TRUE(jvm::takeCalls().empty()) << "other ad kinds never query readiness";

    // This is the rewarded kind, so readiness is asked again, but the answer is the same as before
    // and nothing is announced.
    jvm::call(ads, "fireLoaded", "(II)V", 3571, 2);
    engine::EngineThread::drain();
    EXPECT_EQ(listener.stateChanges, 0);

    const bool flipped = !manager->getRewardAvailable();
    setReady(flipped);
    // Both events find the flipped readiness. The first one notices the change and announces it;
    // for the second the new state is already known, so the count stays at 1.
    jvm::call(ads, "fireLoaded", "(II)V", 3571, 1);
    jvm::call(ads, "fireFailed", "(ILjava/lang/String;I)V", 3571, nullptr, 1);
    engine::EngineThread::drain();
    EXPECT_EQ(listener.stateChanges, 1);
    EXPECT_EQ(manager->getRewardAvailable(), flipped);
}

}  // namespace
