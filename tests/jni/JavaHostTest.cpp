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

}  // namespace
