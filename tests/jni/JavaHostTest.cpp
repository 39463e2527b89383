// The desktop program's simulated host, started in this test's VM.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "JavaHost.h"
#include "Jvm.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVStoreService.h"
#include "QVSystemFunction.h"
#include "TempDir.h"
#include "engine/base/EngineThread.h"

namespace {

struct Rewards : KLAdsDelegate {
    std::vector<std::string> events;
    void onAdsExpanded(int type) override { events.push_back("expanded " + std::to_string(type)); }
    void onAdsRewarded(int type, std::string placement, int, bool) override { events.push_back("rewarded " + placement); }
    void onAdsCollapsed(int type) override { events.push_back("collapsed " + std::to_string(type)); }
};

TEST(JavaHostTest, TheSimulatedHostRewardsVideosAndLogsEvents) {
    EXPECT_FALSE(desktop::JavaHost::wantsJava(2, std::vector<char*>{const_cast<char*>("game"), const_cast<char*>("--no-java")}.data()));
    jvm::env();
    TempDir dir;
    std::ofstream(dir.path() + "/switches.properties") << "MutualPush=true\nincentive_ad_2=false\n";
    desktop::JavaHostOptions options;
    options.jarPath = BS_HOST_JAR;
    options.libraryPath = BS_GAME_LIBRARY;
    options.writableDir = dir.path() + "/";
    options.settingsFile = dir.path() + "/switches.properties";
    options.playMillis = 0;
    ASSERT_TRUE(desktop::JavaHost::start(options));
    EXPECT_TRUE(desktop::JavaHost::isRunning());

    engine::EngineThread::clear();
    auto* ads = QVAdsManager::getInstance();
    ads->setRigPrepared(true);
    Rewards rewards;
    ads->addDelegate(&rewards);
    EXPECT_TRUE(ads->isRewardAvailable("freeElement"));
    EXPECT_TRUE(ads->showRewardAds("free"));
    jvm::awaitHost();
    engine::EngineThread::drain();
    EXPECT_EQ(rewards.events, (std::vector<std::string>{"expanded 3571", "rewarded free", "collapsed 3571"}));
    ads->removeDelegate(&rewards);

    QVSystemFunction system;
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_EQ(system.getSDCardPath(), dir.path());
    QVStoreService store;
    EXPECT_TRUE(store.getSwitchState("MutualPush"));
    EXPECT_FALSE(store.getSwitchState("incentive_ad_2"));

    QVAnalysis::getInstance()->sendEvent("NotepadID", "ckick");
    std::ifstream log(dir.path() + "/host.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("event NotepadID ckick"), std::string::npos);
}

struct Outcomes : KLAdsDelegate {
    std::vector<std::string> events;
    void onAdsRewarded(int, std::string placement, int, bool skip) override {
        events.push_back(placement + (skip ? " skipped" : " rewarded"));
    }
};

// Settings changed while the host runs, as a script's "host" lines do, and the log lines of what
// the game asked the host for.
TEST(JavaHostTest, SettingsChangeTheRunningHostAndItsLogNamesEachRequest) {
    std::string why;
    EXPECT_FALSE(desktop::JavaHost::setting("ads.outcome", "skip", &why));
    EXPECT_EQ(why, "no Java host runs");
    jvm::env();
    TempDir dir;
    std::ofstream(dir.path() + "/host-settings.properties")
        << "rating.entrance=true\nalbum=maybe\n! comment\nads.ready.freeShop=false\nMutualPush=true\n";
    desktop::JavaHostOptions options;
    options.jarPath = BS_HOST_JAR;
    options.libraryPath = BS_GAME_LIBRARY;
    options.writableDir = dir.path();
    options.playMillis = 0;
    ASSERT_TRUE(desktop::JavaHost::start(options));

    engine::EngineThread::clear();
    auto* ads = QVAdsManager::getInstance();
    ads->setRigPrepared(true);
    Outcomes outcomes;
    ads->addDelegate(&outcomes);
    QVStoreService store;
    EXPECT_TRUE(store.showRatingntrance());
    EXPECT_TRUE(store.getSwitchState("MutualPush"));
    EXPECT_FALSE(ads->isRewardAvailable("freeShop"));

    auto play = [&](const char* placement) {
        const bool started = ads->showRewardAds(placement);
        jvm::awaitHost();
        engine::EngineThread::drain();
        return started;
    };
    EXPECT_TRUE(play("free"));
    ASSERT_TRUE(desktop::JavaHost::setting("ads.outcome", "skip", &why)) << why;
    EXPECT_TRUE(play("free"));
    ASSERT_TRUE(desktop::JavaHost::setting("ads.outcome", "silent", &why)) << why;
    EXPECT_TRUE(play("free"));
    ASSERT_TRUE(desktop::JavaHost::setting("ads.starts", "false", &why)) << why;
    EXPECT_FALSE(play("free"));
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"free rewarded", "free skipped"}));
    ads->removeDelegate(&outcomes);

    ASSERT_TRUE(desktop::JavaHost::setting("rating.entrance", "false", &why)) << why;
    EXPECT_FALSE(store.showRatingntrance());
    ASSERT_TRUE(desktop::JavaHost::setting("incentive_ad_2", "true", &why)) << why;
    EXPECT_TRUE(store.getSwitchState("incentive_ad_2"));
    EXPECT_FALSE(desktop::JavaHost::setting("album", "granted", &why));
    EXPECT_EQ(why, "album takes grant|refuse, not \"granted\"");
    EXPECT_FALSE(desktop::JavaHost::setting("MutualPush", "yes", &why));
    EXPECT_TRUE(store.getSwitchState("MutualPush")) << "a refused value leaves the switch as it was";

    QVSystemFunction system;
    system.popAlertDialog("Oops", "No video now");
    system.go2MarketDetail([] {});
    jvm::awaitHost();

    std::ifstream log(dir.path() + "/host.log");
    std::stringstream text;
    text << log.rdbuf();
    for (const char* line : {"host-settings.properties:2: album takes grant|refuse, not \"maybe\"",
                             "rewarded request free started\nrewarded outcome free reward\n",
                             "rewarded outcome free skip\n", "rewarded outcome free silent\n",
                             "rewarded request free not started\n", "alert Oops: No video now\n",
                             "store page (rating reported)\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
    EXPECT_EQ(text.str().find(":4:"), std::string::npos) << text.str();
}

}  // namespace
