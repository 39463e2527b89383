// The desktop program's simulated host, started in this test's VM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "JavaHost.h"
#include "Jvm.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVStoreService.h"
#include "QVSystemFunction.h"
#include "TempDir.h"
#include "FileUtility.h"
#include "engine/2d/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/EngineThread.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"

namespace {

// Which of two fingers put down together the director's touch input takes, as "7" or "7 8".
std::string fingersTaken(engine::GLView* view) {
    std::string taken;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        // The blank goes before all but the first id, so fingers 7 and 8 give "7 8" and a single
        // finger gives "7".
        taken += (taken.empty() ? "" : " ") + std::to_string(t->getId());
        return true;
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener sits on the director's dispatcher, so the view passed in has to be the
    // director's current view for its touches to arrive here.
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    intptr_t ids[2] = {7, 8};
    float xs[2] = {4, 40}, ys[2] = {4, 40};
    // Both fingers go down in one call, which is the case where the multi-touch switch decides
    // whether the second is taken.
    view->handleTouchesBegin(2, ids, xs, ys);
    // Ends both touches, since the test calls this function again with the same ids and must start
    // with no finger down.
    view->handleTouchesCancel(2, ids, xs, ys);
    // The listener's lambda refers to a local string, so it must be off the dispatcher before this
    // function returns.
    dispatcher->removeEventListener(listener);
    return taken;
}

// Writes the callbacks down as text in order of arrival, so one comparison checks their kind,
// their arguments and their order.
struct Rewards : KLAdsDelegate {
    std::vector<std::string> events;
    void onAdsExpanded(int type) override { events.push_back("expanded " + std::to_string(type)); }
    void onAdsRewarded(int type, std::string placement, int, bool) override { events.push_back("rewarded " + placement); }
    void onAdsCollapsed(int type) override { events.push_back("collapsed " + std::to_string(type)); }
};

TEST(JavaHostTest, TheSimulatedHostRewardsVideosAndLogsEvents) {
    // The temporary vector lives until the end of the full expression, so its data() stays valid
    // throughout the call.
    EXPECT_FALSE(desktop::JavaHost::wantsJava(2, std::vector<char*>{const_cast<char*>("game"), const_cast<char*>("--no-java")}.data()));
    jvm::env();
    TempDir dir;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the host reads it.
    std::ofstream(dir.path() + "/switches.properties") << "MutualPush=true\nincentive_ad_2=false\n";
    desktop::JavaHostOptions options;
    options.jarPath = BS_HOST_JAR;
    options.libraryPath = BS_GAME_LIBRARY;
    // Given with a trailing slash here; the storage path asked for below is expected without it.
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
    // The order matters: the host has to finish before drain(), or the ad callbacks it posts to
    // the engine thread would not be there yet.
    jvm::awaitHost();
    engine::EngineThread::drain();
    EXPECT_EQ(rewards.events, (std::vector<std::string>{"expanded 3571", "rewarded free", "collapsed 3571"}));
    // The delegate is a local object, so it is taken off the singleton before it goes out of
    // scope.
    ads->removeDelegate(&rewards);

    QVSystemFunction system;
    EXPECT_TRUE(system.checkNetworkAvailable());
    EXPECT_EQ(system.getSDCardPath(), dir.path());
    QVStoreService store;
    EXPECT_TRUE(store.getSwitchState("MutualPush"));
    EXPECT_FALSE(store.getSwitchState("incentive_ad_2"));

    QVAnalysis::getInstance()->sendEvent("NotepadID", "ckick");
    // Read while the host is still running, so an event has to be in the file by the time
    // sendEvent() returns.
    std::ifstream log(dir.path() + "/host.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("event NotepadID ckick"), std::string::npos);
}

// Records the reward callback alone. Its last argument tells a skipped video from one seen to the
// end, so "free" becomes "free skipped" or "free rewarded".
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
    // Tried before start(): without a running host a setting is refused, and the reason comes back
    // through the last argument.
    EXPECT_FALSE(desktop::JavaHost::setting("ads.outcome", "skip", &why));
    EXPECT_EQ(why, "no Java host runs");
    jvm::env();
    TempDir dir;
    // No settingsFile is set in the options this time, so the host has to find this file by its
    // name in the writable folder. Its second line has a value the host does not accept, which
    // must be logged with the line number while the lines after it still take effect.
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

    // Returns whether the video started, not how it ended; the ending shows up in outcomes.events
    // once the host is done and the engine thread has been drained.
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
    // A silent host starts the video, so the answer is true, but no reward callback follows.
    EXPECT_TRUE(play("free"));
    ASSERT_TRUE(desktop::JavaHost::setting("ads.starts", "false", &why)) << why;
    EXPECT_FALSE(play("free"));
    // Four requests leave two events: the silent video reports nothing and the last one did not
    // start.
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"free rewarded", "free skipped"}));
    ads->removeDelegate(&outcomes);

    // The same bridge object gave true before, so the change reaches the running host without a
    // new start or binding.
    ASSERT_TRUE(desktop::JavaHost::setting("rating.entrance", "false", &why)) << why;
    EXPECT_FALSE(store.showRatingntrance());
    ASSERT_TRUE(desktop::JavaHost::setting("incentive_ad_2", "true", &why)) << why;
    EXPECT_TRUE(store.getSwitchState("incentive_ad_2"));
    // A refused value names the accepted ones in the reason.
    EXPECT_FALSE(desktop::JavaHost::setting("album", "granted", &why));
    EXPECT_EQ(why, "album takes grant|refuse, not \"granted\"");
    EXPECT_FALSE(desktop::JavaHost::setting("MutualPush", "yes", &why));
    EXPECT_TRUE(store.getSwitchState("MutualPush")) << "a refused value leaves the switch as it was";

    QVSystemFunction system;
    system.popAlertDialog("Oops", "No video now");
    system.go2MarketDetail([] {});
    // Lets the host finish these requests before its log is read.
    jvm::awaitHost();

    std::ifstream log(dir.path() + "/host.log");
    std::stringstream text;
    text << log.rdbuf();
    // The closing line breaks pin whole lines, so "started" cannot match a longer text, and the
    // first pair must stand directly one after the other. On a failure the whole log is printed.
    for (const char* line : {"host-settings.properties:2: album takes grant|refuse, not \"maybe\"",
                             "rewarded request free started\nrewarded outcome free reward\n",
                             "rewarded outcome free skip\n", "rewarded outcome free silent\n",
                             "rewarded request free not started\n", "alert Oops: No video now\n",
                             "store page (rating reported)\n"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
    EXPECT_EQ(text.str().find(":4:"), std::string::npos) << text.str();
}

}  // namespace

// The program's asset tree behind the host's asset list, and its multi-touch switch on the view.
TEST(JavaHostTest, TheHostCountsAssetFoldersAndSwitchesTheViewsMultiTouch) {
    namespace fs = std::filesystem;
    jvm::env();
    TempDir dir;
    const fs::path assets = fs::path(dir.path()) / "assets";
    const fs::path hair = assets / "ui/makeup/hair/icon", eye = assets / "ui/makeup/eye/icon";
    // A subfolder is no file, so it must not count.
    fs::create_directories(hair / "sub");
    fs::create_directories(eye);
    fs::create_directories(assets / "ui/makeup/brow/icon");
    // The hidden file is left out of the count: of the five entries in this folder, subfolder
    // included, 3 remain.
    for (const char* name : {"1.png", "2.png", "3.png", ".DS_Store"}) std::ofstream(hair / name) << "x";
    std::ofstream(eye / "1.png") << "x";
    std::ofstream(assets / "ui/makeup/brow/icon/1.png") << "x";
    // A link to an existing file counts like a file, which makes 2 here with the real one.
    fs::create_symlink(hair / "1.png", eye / "2.png");
    fs::create_symlink(assets / "nowhere.png", eye / "3.png");  // dangling: no file
    desktop::JavaHostOptions options;
    options.jarPath = BS_HOST_JAR;
    options.libraryPath = BS_GAME_LIBRARY;
    options.writableDir = dir.path();
    options.assetsDir = assets.string() + "/";
    options.playMillis = 0;
    ASSERT_TRUE(desktop::JavaHost::start(options));
    // The engine gets the same tree as the host, so that its own count can be compared below.
    engine::FileUtils::getInstance()->setResourceRoot(assets.string());

    // Scripted counts win over the disk: this folder holds one file and yet answers 6, and the
    // next one does not exist and answers 4.
    jvm::putStatic(jvm::kSystem, "assetCounts", "ui/makeup/brow/icon", 6);
    jvm::putStatic(jvm::kSystem, "assetCounts", "ui/makeup/lip/icon", 4);
    struct Case {
        const char* folder;
        int count;
        bool scripted;  // else the program's own count agrees
    };
    // A trailing slash changes nothing, while a missing folder and a path that names a file both
    // give 0.
    const Case cases[] = {
        {"ui/makeup/hair/icon", 3, false}, {"ui/makeup/hair/icon/", 3, false}, {"ui/makeup/eye/icon", 2, false},
        {"ui/makeup/face/icon", 0, false}, {"ui/makeup/hair/icon/1.png", 0, false},
        {"ui/makeup/brow/icon", 6, true},  {"ui/makeup/lip/icon", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        jvm::takeCalls();
        EXPECT_EQ(FileUtility::getImgFileCount(c.folder), c.count);
        // Comparing the whole list shows that the host was asked exactly once and got the folder
        // as written, trailing slash included.
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{std::string("QVSystemFunction.listAssetFiles(") + c.folder + ")"});
        // Scripted numbers do not match the disk, so the engine's own count is compared for the
        // other folders alone.
        if (!c.scripted) {
            EXPECT_EQ(engine::FileUtils::getInstance()->countFiles(c.folder), static_cast<size_t>(c.count));
        }
    }

    engine::RefPtr<engine::GLViewHeadless> view = engine::GLViewHeadless::create("test", 64, 64);
    ASSERT_NE(view.get(), nullptr);
    // The switch reaches the view through the director, so the view has to be set before the first
    // change.
    engine::Director::getInstance()->setOpenGLView(view.get());
    QVSystemFunction system;
    system.setMultipleTouchEnabled(true);
    EXPECT_TRUE(view->isMultipleTouchEnabled());
    EXPECT_TRUE(system.isMultipleTouchEnabled());
    EXPECT_EQ(fingersTaken(view.get()), "7 8");
    // The fingers are tried again after switching off: the flag alone would not show that the
    // second touch is really held back.
    system.setMultipleTouchEnabled(false);
    EXPECT_FALSE(view->isMultipleTouchEnabled());
    EXPECT_EQ(fingersTaken(view.get()), "7");
    // Takes the view off the director before the local reference to it ends, and sets up the last
    // case, a switch without a view.
    engine::Director::getInstance()->setOpenGLView(nullptr);
    system.setMultipleTouchEnabled(true);  // no view: the host's flag only
    EXPECT_TRUE(system.isMultipleTouchEnabled());
    engine::AutoreleasePool::getInstance()->clear();
}
