// The loading page's timing: when a scene change leaves the loading scene, for ads that report
// (or never report) their events, textures that arrive late, and changes without a scene to go to.
#include "LoadingLayer.h"
#include "LoadingScene.h"
#include "RewardAdsInfo.h"
#include "RouterFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/base/WeakPtr.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFreeType.h"

namespace {

using Type = SceneEnter::SceneType;

enum class Ev { Expanded, Collapsed, Failed, Clicked, Foreground, Textures, FirstTexture, WallClockBack };

struct Happening {
    double at;  // seconds after the change was asked for
    Ev what;
    int kind = ADS_TYPE_INTERSTITIAL;
};

struct TimingCase {
    const char* name;
    Type type;
    ADS_TYPE ads;
    double startAt;  // clock when the change is asked for
    std::vector<Happening> happenings;
    double leaveAt;  // seconds after the start at which the target's factory runs
};

class LoadingFlowTest : public RouterFixture {
protected:
    void restart() {
        TearDown();
        made.clear();
        requests.clear();
        script.clear();
        SetUp();
    }
    void happen(const Happening& h) {
        auto* jni = QVAdsManagerJNI::getInstance();
        switch (h.what) {
            case Ev::Expanded: jni->onAdsExpanded(h.kind); break;
            case Ev::Collapsed: jni->onAdsCollapsed(h.kind); break;
            case Ev::Failed: jni->onAdsLoadFailed(h.kind, "no fill"); break;
            case Ev::Clicked: jni->onAdsClicked(h.kind); break;
            case Ev::Foreground: SceneManager::getInstance()->onEnterForeground(); break;
            case Ev::Textures: answerAll(); break;
            case Ev::FirstTexture: answer(0); break;
            case Ev::WallClockBack: clock.setWall(clock.wallSeconds() - 3600); break;
        }
    }
};

}  // namespace

TEST_F(LoadingFlowTest, LeavesWhenAllFourConditionsHold) {
    const int banner = ADS_TYPE_BANNER, promo = ADS_TYPE_CROSSPROMO;
    const TimingCase cases[] = {
        {"no ad, nothing to preload", Type::STAGE, ADS_TYPE_FULLSCREEN, 0, {}, 3.0},
        // Whole seconds of a monotonic clock: from 0.75 the three seconds end at 3.0.
        {"no ad, asked late in a second", Type::STAGE, ADS_TYPE_FULLSCREEN, 0.75, {}, 2.25},
        {"the wall clock set back an hour", Type::STAGE, ADS_TYPE_FULLSCREEN, 0, {{1.5, Ev::WallClockBack}}, 3.0},
        {"interstitial that never reports", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0, {}, 5.0},
        {"interstitial shown, then collapsed", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Expanded}, {7, Ev::Collapsed}}, 7.0},
        {"interstitial shown, then failed", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Expanded}, {4, Ev::Failed}}, 4.0},
        {"interstitial shown, then clicked", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Expanded}, {6, Ev::Clicked}}, 6.0},
        {"interstitial failed before the minimum", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0, {{2, Ev::Failed}}, 3.0},
        {"interstitial shown, game back in the foreground", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Expanded}, {8.5, Ev::Foreground}}, 8.5},
        {"interstitial shown and never closed: the hard cap", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Expanded}}, 30.0},
        // Drained at the start of the first frame, before the page's onEnter.
        {"interstitial over before the page entered", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{0, Ev::Expanded}, {0, Ev::Collapsed}}, 3.0},
        {"interstitial failed before the page entered", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0, {{0, Ev::Failed}}, 3.0},
        {"cross-promotion shown, then collapsed", Type::STAGE, ADS_TYPE_CROSSPROMO, 0,
         {{1, Ev::Expanded, promo}, {3.5, Ev::Collapsed, promo}}, 3.5},
        {"another kind's collapse does not close", Type::STAGE, ADS_TYPE_INTERSTITIAL, 0,
         {{1, Ev::Collapsed, banner}}, 5.0},
        {"banner load failure does not close", Type::STAGE, ADS_TYPE_BANNER, 0, {{1, Ev::Failed, banner}}, 5.0},
        {"textures arriving late", Type::MAKEUP, ADS_TYPE_FULLSCREEN, 0, {{4.5, Ev::Textures}}, 4.5},
        {"textures in time", Type::MAKEUP, ADS_TYPE_FULLSCREEN, 0, {{1.5, Ev::Textures}}, 3.0},
        {"textures never arrive: the hard cap", Type::MAKEUP, ADS_TYPE_FULLSCREEN, 0, {}, 30.0},
        {"a path listed twice waits for both arrivals", Type::HAIR, ADS_TYPE_FULLSCREEN, 0,
         {{1.5, Ev::FirstTexture}, {3.75, Ev::Textures}}, 3.75},
        {"a path listed twice, one arrival", Type::HAIR, ADS_TYPE_FULLSCREEN, 0, {{1.5, Ev::FirstTexture}}, 30.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        clock.setSteady(c.startAt);
        for (const Happening& h : c.happenings) at(c.startAt + h.at, [this, h] { happen(h); });
        router->enterScene(c.type, c.ads);
        ASSERT_TRUE(runUntilRunning(nameOf(c.type), 40));
        ASSERT_EQ(made.size(), 1u);
        EXPECT_DOUBLE_EQ(made[0].at - c.startAt, c.leaveAt);
        // The page is gone: nothing is bound to the ads facade any more.
        EXPECT_FALSE(QVAdsManager::getInstance()->adsCollapsedCallback);
        EXPECT_FALSE(SceneManager::getInstance()->isInloading());
        EXPECT_FALSE(SceneManager::getInstance()->isChangingScene());
    }
}

TEST_F(LoadingFlowTest, ATimeAboveTheCapIsLoggedWhenSetAndTheCapStillHolds) {
    SceneManager* manager = SceneManager::getInstance();
    auto capLines = [] {
        int n = 0;
        for (const engine::LogRecord& r : engine::log::captured()) n += r.message.find("cap;") != std::string::npos;
        return n;
    };
    engine::log::clearCaptured();
    manager->setLoadingMaxTime(40);
    EXPECT_TRUE(engine::log::capturedContains("loading maximum time 40.00 s is above the 30.00 s cap"));
    manager->setLoadingMaxTime(40);  // the same again: nothing new
    EXPECT_EQ(capLines(), 1);

    // An interstitial that never reports would hold the page to the maximum; the cap cuts it.
    router->enterScene(Type::STAGE, ADS_TYPE_INTERSTITIAL);
    ASSERT_TRUE(runUntilRunning(nameOf(Type::STAGE), 45));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(made[0].at, 30.0);
    EXPECT_EQ(capLines(), 1) << "one line when set, none while the page waits";

    manager->setLoadingMaxTime(20);
    manager->setLoadingMinTime(30);
    EXPECT_EQ(capLines(), 1) << "at the cap or under it";
    manager->setLoadingMinTime(31);
    EXPECT_TRUE(engine::log::capturedContains("loading minimum time 31.00 s is above the 30.00 s cap"));
    manager->setLoadingHardCapTime(10);  // lowered under the maximum set before
    EXPECT_TRUE(engine::log::capturedContains("loading maximum time 20.00 s is above the 10.00 s cap"));
}

TEST_F(LoadingFlowTest, ArrivalsOfAnEarlierPreloadDoNotCount) {
    router->enterScene(Type::MAKEUP, ADS_TYPE_FULLSCREEN);  // four textures, none arrive
    ASSERT_TRUE(runUntilRunning(nameOf(Type::MAKEUP)));
    const size_t firstCount = requests.size();
    ASSERT_EQ(firstCount, 4u);

    const double begin = clock.steadySeconds();
    router->enterScene(Type::MAP, ADS_TYPE_FULLSCREEN);  // two textures
    at(begin + 1.5, [this] {
        for (size_t i = 0; i < 4; ++i) answer(i);  // the old page's textures, late
        answer(4);
    });
    at(begin + 4.5, [this] { answer(5); });
    ASSERT_TRUE(runUntilRunning(nameOf(Type::MAP)));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_DOUBLE_EQ(made[1].at - begin, 4.5);
}

TEST_F(LoadingFlowTest, NoSceneToGoToFallsBackInsteadOfEndingTheGame) {
    struct Case {
        const char* name;
        Type from;
        Type target;
        const char* expected;  // the scene that replaces the page
    } cases[] = {
        {"from home", Type::HOME, Type::MAKEUP, "scene1"},
        {"leaving a module goes to the map", Type::DRESSUP, Type::LIVE, "scene2"},
        {"the map itself cannot be made", Type::STAGE, Type::MAP, "scene1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        auto collector = router->getSceneCollector();
        collector[c.target] = [this, c]() -> engine::Scene* {
            made.push_back({c.target, clock.steadySeconds()});
            return nullptr;  // the scene could not be made
        };
        router->setSceneCollector(collector);
        router->setCurrentType(c.from);
        router->enterScene(c.target, ADS_TYPE_FULLSCREEN);
        ASSERT_TRUE(runUntilRunning(c.expected));
        EXPECT_FALSE(director->isEnded());
        EXPECT_EQ(director->getSceneStackSize(), 1u);
        EXPECT_TRUE(engine::log::capturedContains("fallback scene"));
    }
}

TEST_F(LoadingFlowTest, EmptyFactoryPopsAPushedPageButNeverTheOnlyScene) {
    // The page pushed over a running scene: leaving it pops back.
    LoadingLayer* layer = LoadingLayer::createWithName(0);
    SceneManager::getInstance()->pushLoaing(layer);
    runUntil(0.5);
    ASSERT_EQ(director->getSceneStackSize(), 2u);
    ASSERT_TRUE(runUntilRunning("start", 10));
    EXPECT_EQ(director->getSceneStackSize(), 1u);

    // The only scene: with no fallback the page stays, with a log line, and the game goes on.
    LoadingLayer* alone = LoadingLayer::createWithName(0);
    SceneManager::getInstance()->replaceLoaing(alone);
    runUntil(clock.steadySeconds() + 6);
    EXPECT_FALSE(director->isEnded());
    EXPECT_NE(dynamic_cast<LoadingScene*>(director->getRunningScene()), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("none to fall back on"));
}

TEST_F(LoadingFlowTest, RefusesAChangeWhileAnotherIsUnderWay) {
    router->enterScene(Type::STAGE, ADS_TYPE_FULLSCREEN);
    router->enterScene(Type::LIVE, ADS_TYPE_FULLSCREEN);  // the same frame
    EXPECT_EQ(router->getCounter(), 1);
    runUntil(1.5);
    router->enterScene(Type::LIVE, ADS_TYPE_FULLSCREEN);  // on the loading page
    runUntil(3.0);                                        // leaves at this tick
    router->enterScene(Type::LIVE, ADS_TYPE_FULLSCREEN);  // before the director took the request
    frame();
    router->enterScene(Type::LIVE, ADS_TYPE_FULLSCREEN);  // in the fade into the target
    EXPECT_EQ(router->getCounter(), 1);
    EXPECT_TRUE(engine::log::capturedContains("refused"));

    ASSERT_TRUE(runUntilRunning(nameOf(Type::STAGE)));
    router->enterScene(Type::LIVE, ADS_TYPE_FULLSCREEN);
    EXPECT_EQ(router->getCounter(), 2);
    ASSERT_TRUE(runUntilRunning(nameOf(Type::LIVE)));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].type, Type::LIVE);
}

TEST_F(LoadingFlowTest, TheLoadingPageDropsFontAtlasesNoLabelUses) {
    const std::string font = engine::FontFreeType::getSystemFontFile();
    ASSERT_FALSE(font.empty());
    engine::RefPtr<engine::FontAtlas> kept(engine::FontAtlasCache::getFontAtlasTTF(font, 21.f));
    engine::WeakPtr<engine::FontAtlas> unused(engine::FontAtlasCache::getFontAtlasTTF(font, 23.f));
    ASSERT_TRUE(kept && unused.get());
    frame();  // past the frame's autorelease: the cache alone holds the second one
    ASSERT_TRUE(unused.get());
    router->enterScene(Type::STAGE, ADS_TYPE_FULLSCREEN);
    runUntil(clock.steadySeconds() + 1.0);  // past the fade into the loading page
    ASSERT_NE(dynamic_cast<LoadingScene*>(director->getRunningScene()), nullptr);
    EXPECT_EQ(unused.get(), nullptr);
    EXPECT_EQ(engine::FontAtlasCache::getFontAtlasTTF(font, 21.f), kept.get());
}

TEST_F(LoadingFlowTest, LoadingScenesOwnPreloadHoldsTheLoadingIncomplete) {
    SceneManager* manager = SceneManager::getInstance();
    LoadingScene* scene = LoadingScene::create();
    EXPECT_TRUE(manager->isLoadingComplete());
    scene->loadRes("a.png");
    scene->loadRes("b.png");
    EXPECT_FALSE(manager->isLoadingComplete());
    answer(0);
    EXPECT_FALSE(manager->isLoadingComplete());
    answer(1);
    EXPECT_TRUE(manager->isLoadingComplete());
}

TEST_F(LoadingFlowTest, CloseCallRunsInsteadOfAChange) {
    int calls = 0;
    SceneManager* manager = SceneManager::getInstance();
    manager->setLoadingCloseCall([&] { ++calls; });
    manager->replaceLoaing(LoadingLayer::createWithName(0));
    runUntil(4);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(dynamic_cast<LoadingScene*>(director->getRunningScene()), nullptr);
    EXPECT_FALSE(manager->isChangingScene());
}

TEST_F(LoadingFlowTest, ClosedRewardedVideoPostsOneRewardEvent) {
    std::vector<RewardAdsInfo> heard;
    director->getEventDispatcher()->addCustomEventListener(
        LoadingLayerBase::kRewardEvent,
        [&](engine::EventCustom* e) { heard.push_back(*static_cast<RewardAdsInfo*>(e->getUserData())); });
    SceneManager* manager = SceneManager::getInstance();
    LoadingLayer* layer = LoadingLayer::createWithName(0);
    layer->setRewardName("hat");
    layer->setRewardIdx(7);
    layer->registerAdsCallback();
    manager->setShowRewardingAds(true);
    // While a rewarded video shows, asking for another ad changes nothing.
    layer->showAd(ADS_TYPE_INTERSTITIAL, false);
    EXPECT_FALSE(layer->isAdRequested());

    QVAdsManagerJNI::getInstance()->onAdsRewarded("freeElement", 5, true);
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].placement, "freeElement");
    EXPECT_TRUE(heard[0].skipped);
    EXPECT_EQ(heard[0].code, SceneManager::REWARD_CODE_REWARDED);
    EXPECT_EQ(heard[0].rewardName, "hat");
    EXPECT_EQ(heard[0].rewardIndex, 7);
    EXPECT_FALSE(manager->isShowRewardingAds());
    EXPECT_TRUE(manager->isAdClosed());
    // Unbound now: a second report reaches nobody.
    QVAdsManagerJNI::getInstance()->onAdsRewarded("freeElement", 5, true);
    frame();
    EXPECT_EQ(heard.size(), 1u);

    // Without Java no video starts: the page's factory is dropped so that leaving pops it.
    manager->setNextScene([] { return engine::Scene::create(); });
    EXPECT_FALSE(layer->showRewardAds());
    EXPECT_EQ(manager->getNextScene(), nullptr);
}
