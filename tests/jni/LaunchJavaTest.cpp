// The game started as the phone's engine glue starts it, inside a Java VM whose ads object is
// bound: the launch preloads ads and sets the banner layout through Java, and ad events from
// Java reach the game only once the launch has marked the bridge ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData.h"
#include "Jvm.h"
#include "QVAdsManager.h"
#include "engine/2d/Director.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"

extern "C" void rig_android_app_init(JNIEnv* env);

namespace {
struct Listener : KLAdsDelegate {
    std::vector<int> clicked;
    void onAdsClicked(int type) override { clicked.push_back(type); }
};
}  // namespace

TEST(LaunchJavaTest, TheLaunchTalksToJavaAndOpensTheAdsBridge) {
    engine::log::setEcho(false);
    jobject ads = jvm::makeBound(jvm::kAds);
    engine::Director::getInstance()->reset();
    engine::EngineThread::clear();
    Listener listener;
    QVAdsManager::getInstance()->addDelegate(&listener);

    jvm::call(ads, "fireClicked", "(II)V", 3568, 1);
    EXPECT_EQ(engine::EngineThread::pending(), 0u) << "dropped before the launch";
    jvm::takeCalls();

    rig_android_app_init(jvm::env());
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->launch());
    const std::vector<std::string> calls = jvm::takeCalls();
    const std::vector<std::string> expected = {"KLAdsManager.preloadAllAds()", "KLAdsManager.setLayout(167)"};
    std::vector<std::string> adsCalls;
    for (const std::string& c : calls)
        if (c == expected[0] || c == expected[1]) adsCalls.push_back(c);
    EXPECT_EQ(adsCalls, expected);

    jvm::call(ads, "fireClicked", "(II)V", 3569, 1);
    engine::EngineThread::drain();
    EXPECT_EQ(listener.clicked, std::vector<int>{3569});

    QVAdsManager::getInstance()->removeDelegate(&listener);
    QVAdsManager::getInstance()->setRigPrepared(false);
    engine::Director::getInstance()->reset();
    GameData::getInstance()->shutdown();
    engine::AutoreleasePool::getInstance()->clear();
    delete app;
    jvm::env()->DeleteGlobalRef(ads);
    engine::log::setEcho(true);
}
