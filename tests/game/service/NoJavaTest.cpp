// Without any Java object (no VM at all), every bridge answers its default, and the system
// functions log their failure lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FileUtility.h"
#include "KLPrivacyManager.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVRewardManager.h"
#include "QVSocialNetwork.h"
#include "QVStoreService.h"
#include "QVSystemFunction.h"
#include "SystemFunctionManager.h"
#include "engine/2d/Director.h"
#include "engine/base/Ref.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"

namespace {

// Echo and capture are global logging state, so the fixture turns them round before a test and
// puts them back after it. The checks read the captured log, so the capture has to start before
// the first bridge call.
class NoJavaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work left queued by an earlier test would otherwise run in the drain below and add to
        // its exact list of outcomes.
        engine::EngineThread::clear();
        engine::log::setEcho(false);
        engine::log::startCapture();
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
    }
};

TEST_F(NoJavaTest, EveryCallAnswersItsDefaultAndSystemFunctionsLogWhy) {
    QVSystemFunction system;
    auto* ads = QVAdsManager::getInstance();
    // Turns each call into text, so that bools, numbers, strings and calls without a result fit
    // one table and one comparison.
    struct Case {
        std::function<std::string()> call;
        std::string answer;
        const char* line;  // logged under "from jni", or null
    };
    // Adapts a call without a result: it answers "-" once the call has returned, so the check then
    // rests on the log line. The inner lambda copies f, since the parameter is gone by the time
    // the case runs.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string("-");
        };
    };
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    // The defaults differ: the network and tablet questions answer true, the other flags false.
    // The scale reads "0.000000" because std::to_string prints a float with six decimals. Some
    // logged names differ from the called method, as with isTablet and isTabletAvailable, so the
    // lines must be matched as they are written here.
    const Case cases[] = {
        {[&] { return flag(system.checkNetworkAvailable()); }, "true", "SystemFunctionManager::checkNetworkAvailable() failed!"},
        {[&] { return flag(system.isTablet()); }, "true", "SystemFunctionManager::isTabletAvailable() failed!"},
        {[&] { return system.getSDCardPath(); }, "", "SystemFunctionManager::getSdCardPath() failed!"},
        {[&] { return std::to_string(system.densityScale()); }, "0.000000", "SystemFunctionManager::densityScale() failed!"},
        {[&] { return system.getAppVersionString(); }, "", "SystemFunctionManager::getAppVersionString() failed!"},
        {[&] { return flag(system.isMultipleTouchEnabled()); }, "false", "SystemFunctionManager::isMultipleTouchEnabled() failed!"},
        {none([&] { system.setMultipleTouchEnabled(true); }), "-", "SystemFunctionManager::setMultipleTouchEnabled() failed!"},
        {none([&] { system.sendEmail("a", "b"); }), "-", "SystemFunctionManager::sendEmail() failed!"},
        {none([&] { system.popAlertDialog("a", "b"); }), "-", "pop error!stSFJava is null"},
        {none([&] { system.showMoreGame(); }), "-", "SystemFunctionManager::showMoreGame() failed!"},
        {none([&] { system.showPrivacy(); }), "-", "SystemFunctionManager::showPrivacy() failed!"},
        {none([&] { system.rateUs(); }), "-", "SystemFunctionManager::rateUs() failed!"},
        {none([&] { system.rating(); }), "-", "SystemFunctionManager::rating() failed!"},
        {none([&] { system.contactUs(); }), "-", "SystemFunctionManager::ContactUs() failed!"},
        {none([&] { system.go2MarketDetail([] {}); }), "-", "SystemFunctionManager::Go2MarketDetail() failed!"},
        {none([&] { system.showNewsBlast(NEWS_BLAST_DEFAULT); }), "-", "SystemFunctionManager::doNewsBlast() failed!"},
        {none([&] { system.refreshDCIM("/x.jpg"); }), "-", "SystemFunctionManager::refreshDCIM() failed!"},
        {none([&] { SystemFunctionManager::getInstance()->makeToast("t"); }), "-", "SystemFunctionManager::makeToast() failed!"},
        {[&] { return flag(ads->showRewardAds("free")); }, "false", nullptr},
        {[&] { return flag(ads->isRewardAvailable("freeElement")); }, "false", nullptr},
        {[&] { return flag(ads->needShowAdsTips()); }, "false", nullptr},
        {[&] { return flag(ads->isAdsVersionPack()); }, "false", nullptr},
        {none([&] { ads->showNativeAds(10, 20, "x"); }), "-", nullptr},
        {[&] { return flag(KLPrivacyManager::getInstance()->showLoginPrivacyDialog([] {})); }, "false", nullptr},
        {[&] { return flag(QVStoreService().getSwitchState("MutualPush")); }, "false", nullptr},
        {[&] { return flag(QVStoreService().showRatingntrance()); }, "false", nullptr},
        {[&] { return std::to_string(QVStoreService().getServerTimeLumo()); }, "0", nullptr},
        {[&] { return flag(QVAnalysis::getInstance()->getDebugMode()); }, "false", nullptr},
    };
    for (const Case& c : cases) {
        // Labels a failure with the expected log line, or with the answer where no line is
        // expected.
        SCOPED_TRACE(c.line ? c.line : c.answer);
        // A line logged by an earlier case must not satisfy this one.
        engine::log::clearCaptured();
        EXPECT_EQ(c.call(), c.answer);
        // A null line means that just the answer is checked; it does not assert that nothing was
        // logged.
        if (c.line) {
            EXPECT_TRUE(engine::log::capturedContains(c.line, "from jni"));
        }
    }
}

// The folder holds three visible files, one hidden file and an empty subfolder. The expected 3
// shows that neither the hidden file nor the subfolder is counted.
TEST_F(NoJavaTest, AssetCountsComeFromTheResolvedFolderLessHiddenFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("bandstyle-nojava-" + std::to_string(::getpid()));
    fs::create_directories(root / "ui/makeup/icon/sub");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are counted.
    for (const char* name : {"1.png", "2.png", "3.png", ".hidden"}) std::ofstream(root / "ui/makeup/icon" / name) << "x";
    engine::FileUtils::getInstance()->setResourceRoot(root.string());
    EXPECT_EQ(FileUtility::getImgFileCount("ui/makeup/icon"), 3);
    EXPECT_EQ(FileUtility::getImgFileCount("ui/missing"), 0);
    // The failure line shows that the Java listing was tried during these counts, so the 3 came
    // from the folder on disk.
    EXPECT_TRUE(engine::log::capturedContains("SystemFunctionManager::listAssetFiles() failed!", "from jni"));
    fs::remove_all(root);
}

TEST_F(NoJavaTest, RequestsThatNeedJavaEndOnALaterTurn) {
    // The callbacks below hold this vector by reference, so it has to outlive the drain.
    std::vector<std::string> outcomes;
    SystemFunctionManager::getInstance()->checkAlbumPermission(
        [&](bool granted) { outcomes.push_back("album " + std::to_string(granted)); });
    // The first callback would add "written" if it ran. The expected list lacks it, so the save
    // ends without asking for the picture to be written. The QVSystemFunction is a temporary,
    // already destroyed when the result arrives in the drain.
    QVSystemFunction().saveImageToAlbum([&](const std::string&) { outcomes.push_back("written"); return true; },
                                        [&](bool saved, const std::string&) { outcomes.push_back("save " + std::to_string(saved)); },
                                        "default");
    struct Listener : KLRewardAdsDelegate {
        std::vector<std::string>* out;
        void onRewardAdsPlayed(const std::string&, int code, bool, const std::string& name, int, int) override {
            // The expected entry is "reward 2 " with a trailing blank: the name arrives empty, not
            // as "hat".
            out->push_back("reward " + std::to_string(code) + " " + name);
        }
    } listener;
    listener.out = &outcomes;
    QVRewardManager::getInstance()->addDelegate(&listener);
    QVRewardManager::getInstance()->showRewardAd("hat", 2);  // network "up", no video ready
    // The star line goes to standard output and not to the log, so it needs its own capture, which
    // GetCapturedStdout ends.
    testing::internal::CaptureStdout();
    QVAnalysis::getInstance()->endEvent("MakeupID");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***************************\n");
    // No callback may run inside the request itself; a caller can finish its own work before the
    // answer comes.
    EXPECT_TRUE(outcomes.empty());
    engine::EngineThread::drain();
    // The answers come in the order of the requests, and a false flag prints as 0.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"album 0", "save 0", "reward 2 "}));
    // The listener is a local whose address was handed to a singleton, so it must be taken out
    // before this scope ends.
    QVRewardManager::getInstance()->removeDelegate(&listener);
}

TEST_F(NoJavaTest, TheMultiTouchSwitchGoesToTheViewItself) {
    QVSystemFunction system;
    system.setMultipleTouchEnabled(true);  // no view yet: nothing to switch
    EXPECT_FALSE(system.isMultipleTouchEnabled());
    engine::RefPtr<engine::GLViewHeadless> view = engine::GLViewHeadless::create("test", 64, 64);
    ASSERT_NE(view.get(), nullptr);
    engine::Director::getInstance()->setOpenGLView(view.get());
    std::string taken;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The recorded ids show which fingers reached the listener,
    // in order.
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        taken += std::to_string(t->getId());
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    intptr_t ids[2] = {7, 8};
    float xs[2] = {4, 40}, ys[2] = {4, 40};
    // On, off and on again checks the change in both directions, not just the first setting.
    for (bool on : {true, false, true}) {
        system.setMultipleTouchEnabled(on);
        EXPECT_EQ(view->isMultipleTouchEnabled(), on);
        EXPECT_EQ(system.isMultipleTouchEnabled(), on);
        taken.clear();
        view->handleTouchesBegin(2, ids, xs, ys);
        // Cancelling lifts both fingers, so the next round can begin the same ids as new touches.
        view->handleTouchesCancel(2, ids, xs, ys);
        EXPECT_EQ(taken, on ? "78" : "7") << "the touch input takes " << (on ? "both fingers" : "the first finger");
    }
    // The listener's callback refers to the local string, so it is removed first. The view is then
    // detached from the director, and clearing the pool lets go of the autoreleased objects before
    // the next test.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    engine::Director::getInstance()->setOpenGLView(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
