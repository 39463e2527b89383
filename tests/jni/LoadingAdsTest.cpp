// The loading flow's ads over the stand-in ads manager and system functions: what the Java side
// is asked for during scene changes (the loading-page ad, the "task" video, banners and
// cross-promotion, rewarded videos and their alert), and how its events, fired from a Java
// thread, decide what the player sees (the loading page, the scene after it, the reward event).
#include <gtest/gtest.h>

#include <algorithm>

#include "../game/controller/RouterFixture.h"
#include "GameData.h"
#include "Jvm.h"
#include "LoadingLayer.h"
#include "LoadingScene.h"
#include "RewardAdsInfo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/UserDefault.h"

namespace {

using Type = SceneEnter::SceneType;
using Calls = std::vector<std::string>;

class LoadingAdsTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        ads = jvm::makeBound(jvm::kAds);
        system = jvm::makeBound(jvm::kSystem);
        jvm::setStatic(jvm::kAds, "allReady", false);
        jvm::setStatic(jvm::kAds, "playMillis", static_cast<long long>(-1));
        jvm::putStatic(jvm::kAds, "ready", "freeElement", false);
        jvm::setStatic(jvm::kSystem, "network", true);
        GameData::getInstance()->setFinishModuleTask(false);
        GameData::getInstance()->setModuleDouble(false);
        listener = director->getEventDispatcher()->addCustomEventListener(
            LoadingLayerBase::kRewardEvent,
            [this](engine::EventCustom* e) { heard.push_back(*static_cast<RewardAdsInfo*>(e->getUserData())); });
        jvm::takeCalls();
    }
    void TearDown() override {
        director->getEventDispatcher()->removeEventListener(listener);
        RouterFixture::TearDown();
        jvm::env()->DeleteGlobalRef(ads);
        jvm::env()->DeleteGlobalRef(system);
    }

    // What the Java side was asked since the last look, less the banner's visibility (every
    // loading page hides it while it shows).
    Calls hostCalls() {
        Calls out;
        for (const std::string& c : jvm::takeCalls())
            if (c.rfind("KLAdsManager.setBannerAdsVisibility", 0) != 0) out.push_back(c);
        return out;
    }
    static Calls withoutPageAd(Calls calls) {
        calls.erase(std::remove(calls.begin(), calls.end(), "KLAdsManager.showLoadingPageInterstitialAds()"),
                    calls.end());
        return calls;
    }
    // Java fires its events from a thread of its own; the engine hears them on its next frame.
    void fire(const char* event, int type) { jvm::call(ads, event, "(II)V", type, 1); }
    void fireRewarded(const char* placement) {
        jvm::call(ads, "fireRewarded", "(Ljava/lang/String;IZI)V", jvm::env()->NewStringUTF(placement), 1, JNI_FALSE,
                  1);
    }
    // Frames, every texture answered as it is asked for, until the scene runs; its factory's time.
    double arrive(Type type) {
        const double limit = clock.steadySeconds() + 40;
        while (clock.steadySeconds() < limit) {
            answerAll();
            engine::Scene* running = director->getRunningScene();
            if (!director->getRunningTransition() && running && running->getName() == nameOf(type)) break;
            frame();
        }
        EXPECT_FALSE(made.empty()) << "scene " << int(type) << " never ran";
        return made.empty() ? -1 : made.back().at;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool onLoadingPage() const {
        return !director->getRunningTransition() && dynamic_cast<LoadingScene*>(director->getRunningScene());
    }

    jobject ads = nullptr;
    jobject system = nullptr;
    engine::EventListenerCustom* listener = nullptr;
    std::vector<RewardAdsInfo> heard;
};

}  // namespace

TEST_F(LoadingAdsTest, EveryChangeAfterTheFirstAsksForTheLoadingPageAd) {
    const struct {
        Type type;
        ADS_TYPE ads;
        Calls asked;
    } changes[] = {
        {Type::MAP, ADS_TYPE_FULLSCREEN, {}},  // the first change after installation asks for none
        {Type::MAKEUP, ADS_TYPE_FULLSCREEN, {"KLAdsManager.showLoadingPageInterstitialAds()"}},
        {Type::MAP, ADS_TYPE_FULLSCREEN, {"KLAdsManager.showLoadingPageInterstitialAds()"}},
        // Whatever kind the change carries.
        {Type::HOME, ADS_TYPE_INTERSTITIAL, {"KLAdsManager.showLoadingPageInterstitialAds()"}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(int(c.type));
        router->enterScene(c.type, c.ads);
        EXPECT_EQ(hostCalls(), c.asked);
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(SceneEnter::kFirstInstallKey, true));
        runUntil(clock.steadySeconds() + 1.5);
        EXPECT_TRUE(onLoadingPage());
        arrive(c.type);
        EXPECT_EQ(hostCalls(), Calls{});
    }
}

TEST_F(LoadingAdsTest, PageEnteringAfterAFinishedTaskAsksForTheTaskVideo) {
    const struct {
        bool finished, doubled;
        Calls asked;
    } cases[] = {
        {true, false, {"KLAdsManager.showFullScreenVideoAd(task)"}},
        {true, true, {}},  // the reward was doubled by a video already
        {false, false, {}},
        {false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.finished) + " " + std::to_string(c.doubled));
        GameData* data = GameData::getInstance();
        data->setFinishModuleTask(c.finished);
        data->setModuleDouble(c.doubled);
        router->enterScene(Type::STAGE, ADS_TYPE_FULLSCREEN);
        EXPECT_EQ(withoutPageAd(hostCalls()), Calls{}) << "asked only once the page is on stage";
        frame();
        EXPECT_NE(dynamic_cast<LoadingLayer*>(LoadingLayerBase::_adInstance), nullptr);
        EXPECT_TRUE(LoadingLayerBase::_adInstance->isRunning());
        EXPECT_EQ(withoutPageAd(hostCalls()), c.asked);
        EXPECT_FALSE(data->getFinishModuleTask());
        EXPECT_FALSE(data->getModuleDouble());
        arrive(Type::STAGE);
        EXPECT_EQ(hostCalls(), Calls{});
    }
}

TEST_F(LoadingAdsTest, BannerAndCrossPromotionAreShownWhenTheirAdsReportLoaded) {
    const double begin = clock.steadySeconds();
    // A banner: shown when it reports loaded while the page is up; another kind's report is not
    // its. The page then stays for its maximum time.
    router->enterScene(Type::STAGE, ADS_TYPE_BANNER);
    EXPECT_EQ(hostCalls(), Calls{});
    runUntil(begin + 1.5);
    fire("fireLoaded", ADS_TYPE_INTERSTITIAL);
    fire("fireLoaded", ADS_TYPE_BANNER);
    frame();
    EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showBannerAds(main)"});
    runUntil(begin + 4.5);
    EXPECT_TRUE(onLoadingPage());
    EXPECT_DOUBLE_EQ(arrive(Type::STAGE) - begin, 5.0);

    // Cross-promotion: shown as the page comes up and again when it reports loaded; the page
    // waits for its events.
    const double second = clock.steadySeconds();
    router->enterScene(Type::MAP, ADS_TYPE_CROSSPROMO);
    EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showLoadingPageInterstitialAds()"});
    frame();
    frame();
    EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showCrosspromoAds()"});
    runUntil(second + 1.5);
    fire("fireLoaded", ADS_TYPE_CROSSPROMO);
    fire("fireExpanded", ADS_TYPE_CROSSPROMO);
    frame();
    EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showCrosspromoAds()"});
    at(second + 6.25, [this] { fire("fireCollapsed", ADS_TYPE_CROSSPROMO); });
    runUntil(second + 6);
    EXPECT_TRUE(onLoadingPage()) << "held past its maximum while the ad shows";
    EXPECT_DOUBLE_EQ(arrive(Type::MAP) - second, 6.25);
    EXPECT_EQ(hostCalls(), Calls{});
}

TEST_F(LoadingAdsTest, RewardedVideoAskedOfThePageWithoutNetworkOrWithoutAVideo) {
    const std::string alert =
        "QVSystemFunction.popAlertDialog(Sorry, the network connection failed.Please check your network settings.,)";
    const struct {
        const char* name;
        bool network, ready;
        Calls asked;
        int code;  // of the one reward event; 0: none
    } cases[] = {
        {"no network: the alert, nothing asked of the ads", false, true, {"QVSystemFunction.checkNetworkAvailable()", alert}, 0},
        {"no video ready: no alert, the end reported as unavailable", true, false,
         {"QVSystemFunction.checkNetworkAvailable()", "KLAdsManager.showRewardedAds(freeElement)"},
         SceneManager::REWARD_CODE_UNAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        jvm::setStatic(jvm::kSystem, "network", c.network);
        jvm::putStatic(jvm::kAds, "ready", "freeElement", c.ready);
        LoadingLayer* page = LoadingLayer::createWithName(0);
        page->showRewardAd("sticker", 4);
        EXPECT_EQ(hostCalls(), c.asked);
        frames(2);
        EXPECT_EQ(director->getRunningScene(), start) << "no page comes up";
        if (c.code == 0) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].code, c.code);
        EXPECT_EQ(heard[0].placement, "");
        EXPECT_EQ(heard[0].rewardName, "sticker");
        EXPECT_EQ(heard[0].rewardIndex, 4);
    }
}

TEST_F(LoadingAdsTest, RewardedKindShowsThePageUntilTheVideoEndsThenGoesBack) {
    const struct {
        const char* name;
        double rewardAt;  // after the request
        double leavesAt;
    } cases[] = {
        {"a short video: the page's minimum time", 2.0, 3.0},
        {"a long video holds the page past its maximum", 7.5, 7.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        jvm::putStatic(jvm::kAds, "ready", "freeElement", true);
        const double begin = clock.steadySeconds();
        LoadingLayer* page = LoadingLayer::createWithName(0);
        page->setRewardName("guitar");
        page->setRewardIdx(9);
        page->showAd(ADS_TYPE_REWARDED, false);
        EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showRewardedAds(freeElement)"});
        EXPECT_TRUE(SceneManager::getInstance()->isShowRewardingAds());
        // The host reports the video's start at once, its reward and end later.
        fire("fireExpanded", ADS_TYPE_REWARDED);
        at(begin + c.rewardAt, [this] {
            fireRewarded("freeElement");
            fire("fireCollapsed", ADS_TYPE_REWARDED);
        });
        frame();
        EXPECT_TRUE(onLoadingPage()) << "the page is pushed over the scene";
        runUntil(begin + c.rewardAt - 0.25);
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(onLoadingPage());
        while (director->getRunningScene() != start && clock.steadySeconds() < begin + 40) frame();
        EXPECT_NEAR(clock.steadySeconds() - begin, c.leavesAt, 0.25 + 1e-9) << "the page is popped";
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].placement, "freeElement");
        EXPECT_EQ(heard[0].code, SceneManager::REWARD_CODE_REWARDED);
        EXPECT_FALSE(heard[0].skipped);
        EXPECT_EQ(heard[0].rewardName, "guitar");
        EXPECT_EQ(heard[0].rewardIndex, 9);
        EXPECT_FALSE(SceneManager::getInstance()->isShowRewardingAds());
        EXPECT_EQ(hostCalls(), Calls{});
        frames(2);
    }

    // Without a video ready nothing comes up and the player stays where they are.
    jvm::putStatic(jvm::kAds, "ready", "freeElement", false);
    LoadingLayer* page = LoadingLayer::createWithName(0);
    page->showAd(ADS_TYPE_REWARDED, false);
    EXPECT_EQ(hostCalls(), Calls{"KLAdsManager.showRewardedAds(freeElement)"});
    frames(2);
    EXPECT_EQ(director->getRunningScene(), start);
    EXPECT_FALSE(SceneManager::getInstance()->isShowRewardingAds());
}

TEST_F(LoadingAdsTest, OlderPageLettingGoKeepsTheNewerPagesEvents) {
    // An older page bound the ads facade; the router's page binds it since. The older one then
    // lets go (and is destroyed): the newer page still hears its interstitial, which holds the
    // page until it collapses.
    engine::RefPtr<LoadingLayerBase> older = LoadingLayerBase::create();
    older->registerAdsCallback();
    const double begin = clock.steadySeconds();
    router->enterScene(Type::STAGE, ADS_TYPE_INTERSTITIAL);
    older->unRegisterAdsCallback();
    older = nullptr;
    EXPECT_TRUE(QVAdsManager::getInstance()->adsCollapsedCallback);
    at(begin + 1, [this] { fire("fireExpanded", ADS_TYPE_INTERSTITIAL); });
    at(begin + 6, [this] { fire("fireCollapsed", ADS_TYPE_INTERSTITIAL); });
    runUntil(begin + 5.75);
    EXPECT_TRUE(onLoadingPage());
    EXPECT_DOUBLE_EQ(arrive(Type::STAGE) - begin, 6.0);
    EXPECT_FALSE(QVAdsManager::getInstance()->adsCollapsedCallback) << "the page let go when it left";
}
