// The router's rules: which entries count, which ad each change carries, the first-install
// flag, the preload lists and the name lookup.
#include <filesystem>

#include "HairDesignScene.h"
#include "HomeScene.h"
#include "LiveScene.h"
#include "LoadingScene.h"
#include "MakeUpScene.h"
#include "MapScene.h"
#include "RouterFixture.h"
#include "ScenePlaceholder.h"
#include "StageScene.h"
#include "GuitarDiyScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/ExpectAsserts.h"

namespace {

using Type = SceneEnter::SceneType;

// Tests here share one way to travel: enterAndArrive makes a change, reads the ad kind off the
// loading page, then steps frames until the target scene runs. Tests that look at the change
// halfway call the router themselves and step with runUntil instead.
class RouterTest : public RouterFixture {
protected:
    // Enters, notes the ad kind the loading page was asked for (3572 when none), and waits for
    // the target to run, answering every texture as it is asked for.
    int enterAndArrive(Type type, ADS_TYPE ads) {
        // The page is looked up straight after the entry and its ad kind is read before the first
        // frame, because the frames that follow may take the page away. The pointer is not used
        // again after that.
        router->enterScene(type, ads);
        LoadingLayerBase* page = LoadingLayerBase::_adInstance;
        const int asked = page && page->isAdRequested() ? page->getAdKind() : ADS_TYPE_FULLSCREEN;
        // The limit is twenty seconds on the fixture's clock, not real time, so the loop depends
        // on frame() moving that clock forward. Without the limit a scene that never arrives would
        // hang the test run.
        const double limit = clock.steadySeconds() + 20;
        while (clock.steadySeconds() < limit) {
            answerAll();
            engine::Scene* running = director->getRunningScene();
            // Arrival needs both no transition in progress and a running scene with the target's
            // name, so a fade still under way is not mistaken for the end of the change.
            if (!director->getRunningTransition() && running && running->getName() == nameOf(type)) return asked;
            frame();
        }
        ADD_FAILURE() << "scene " << int(type) << " never ran";
        return asked;
    }
};

}  // namespace

// The steps run in order on one router, so each expected counter builds on the step before. MAP
// and HOME leave it as it was and the other types add one: STAGE makes it 3, the MAP after it
// keeps 3, GUITAR makes it 4. The ad is chosen from the counter after that step, which is why
// GUITAR itself carries the interstitial. Moving or removing a step shifts the expectations below
// it.
TEST_F(RouterTest, CountsEntriesAndTurnsEveryFourthIntoAnInterstitial) {
    const struct Step {
        Type type;
        ADS_TYPE asked;
        int counter;
        int carried;
    } steps[] = {
        {Type::MAKEUP, ADS_TYPE_FULLSCREEN, 1, ADS_TYPE_FULLSCREEN},
        {Type::MAP, ADS_TYPE_FULLSCREEN, 1, ADS_TYPE_FULLSCREEN},
        {Type::DRESSUP, ADS_TYPE_FULLSCREEN, 2, ADS_TYPE_FULLSCREEN},
        {Type::MAP, ADS_TYPE_FULLSCREEN, 2, ADS_TYPE_FULLSCREEN},
        {Type::STAGE, ADS_TYPE_FULLSCREEN, 3, ADS_TYPE_FULLSCREEN},
        {Type::MAP, ADS_TYPE_FULLSCREEN, 3, ADS_TYPE_FULLSCREEN},
        {Type::GUITAR, ADS_TYPE_FULLSCREEN, 4, ADS_TYPE_INTERSTITIAL},
        // Not counted, but the counter still sits on a multiple of four.
        {Type::MAP, ADS_TYPE_FULLSCREEN, 4, ADS_TYPE_INTERSTITIAL},
        {Type::HOME, ADS_TYPE_FULLSCREEN, 4, ADS_TYPE_INTERSTITIAL},
        {Type::HAIR, ADS_TYPE_FULLSCREEN, 5, ADS_TYPE_FULLSCREEN},
        // A kind other than the plain one is kept as asked.
        {Type::LIVE, ADS_TYPE_CROSSPROMO, 6, ADS_TYPE_CROSSPROMO},
        {Type::ACHIEVEMENT, ADS_TYPE_FULLSCREEN, 7, ADS_TYPE_FULLSCREEN},
        {Type::MAKEUP, ADS_TYPE_BANNER, 8, ADS_TYPE_BANNER},
    };
    auto* store = engine::UserDefault::getInstance();
    // The default passed here is true, so this holds for a key that was never stored. The same
    // default inside the loop makes false a proof that the entry really stored false.
    EXPECT_TRUE(store->getBoolForKey(SceneEnter::kFirstInstallKey, true));
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.type));
        // A result of ADS_TYPE_FULLSCREEN also covers a page that asked for no ad, since
        // enterAndArrive falls back to that value.
        EXPECT_EQ(enterAndArrive(s.type, s.asked), s.carried);
        EXPECT_EQ(router->getCounter(), s.counter);
        EXPECT_EQ(made.back().type, s.type);
        EXPECT_FALSE(store->getBoolForKey(SceneEnter::kFirstInstallKey, true));
    }
    // One scene per step: a change that built its target twice, or built some other scene on the
    // way, would make this list longer than the table.
    EXPECT_EQ(made.size(), std::size(steps));
    // Written through: a new run reads it back.
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(SceneEnter::kFirstInstallKey, true));
}

// An entry can fail in three ways: a type that is not a scene, a number outside the known types,
// and a name nobody registered. In each case the start scene must stay, nothing may be built and
// the first-install flag must keep its value.
TEST_F(RouterTest, StorePopupAndUnknownScenesChangeNothing) {
    router->enterScene(Type::STORE, ADS_TYPE_FULLSCREEN);
    // Setting the counter after the STORE entry means the 4 checked below comes from type 10
    // alone. It also puts that entry on a multiple of four, where the ad rule applies, and still
    // no change may start.
    router->setCounter(3);
    router->enterScene(Type(10), ADS_TYPE_FULLSCREEN);  // counted, but there is no such scene
    EXPECT_EQ(router->getCounter(), 4);
    EXPECT_FALSE(router->getSceneByType(Type::STORE));
    EXPECT_FALSE(router->getSceneByType(Type(10)));
    // A known type is looked up as a contrast to the two above. The made list is still empty at
    // the end, so a lookup adds no scene to it.
    EXPECT_TRUE(router->getSceneByType(Type::LIVE));

    // The assert count is compared with a value taken beforehand, so asserts counted earlier in
    // the process do not disturb the check.
    const int asserts = engine::assertFailureCount();
    enginetest::ExpectAsserts expect(1);
    router->enterScene("NoSuchScene", ADS_TYPE_FULLSCREEN);
    EXPECT_EQ(engine::assertFailureCount(), asserts + 1);
    EXPECT_TRUE(engine::log::capturedContains("className must regist in constructor!"));
    // An unknown name is rejected before counting, unlike the unknown type above, which moved the
    // counter from 3 to 4.
    EXPECT_EQ(router->getCounter(), 4);

    // Two frames give a change that was wrongly queued the chance to start, so the checks below do
    // not pass merely because nothing has run yet.
    frame();
    frame();
    EXPECT_FALSE(SceneManager::getInstance()->isChangingScene());
    EXPECT_EQ(director->getRunningScene(), start);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SceneEnter::kFirstInstallKey, true));
}

// A name must lead to the same scene as its type. The test waits twice for each name: first until
// the scene is built, then until it runs, so the next name is not entered in the middle of a
// change.
TEST_F(RouterTest, EntersRegisteredNames) {
    const struct {
        const char* name;
        Type type;
    } names[] = {{"HomeScene", Type::HOME},     {"MapScene", Type::MAP},         {"MakeUpScene", Type::MAKEUP},
                 {"DressUpScene", Type::DRESSUP}, {"StageScene", Type::STAGE},   {"GuitarDiyScene", Type::GUITAR},
                 {"LiveScene", Type::LIVE},     {"HairDesignScene", Type::HAIR}, {"AchievementScene", Type::ACHIEVEMENT}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        router->enterScene(n.name, ADS_TYPE_FULLSCREEN);
        const double limit = clock.steadySeconds() + 20;
        // The made list grows over the whole loop, so its last entry may still be the previous
        // name's scene. Neighbouring names have different types, which lets the type tell the new
        // scene from the old one. The empty check comes first because back() on an empty vector is
        // undefined.
        while (clock.steadySeconds() < limit && (made.empty() || made.back().type != n.type)) {
            answerAll();
            frame();
        }
        // The wait above can also end on its time limit. This stops the test before back() is
        // called on an empty list.
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.back().type, n.type);
        ASSERT_TRUE(runUntilRunning(nameOf(n.type)));
    }
}

// The requested paths are compared as whole vectors, so their order and repeats count as well. The
// hair sheet is listed twice and is expected to be asked for twice, not merged into one request.
TEST_F(RouterTest, PreloadsTheTargetsTextures) {
    const struct {
        Type type;
        std::vector<std::string> paths;
    } cases[] = {
        {Type::HOME, {}},
        {Type::MAP, {"RigResources/map/map0.png", "RigResources/map/map1.png"}},
        {Type::MAKEUP,
         {"RigResources/makeup/makeup0.png", "RigResources/makeup/makeup1.png", "RigResources/makeup/makeup2.png",
          "ui/bg/make_bg.png"}},
        {Type::DRESSUP, {"RigResources/dress/skeleton.png", "RigResources/dress/skeleton2.png", "ui/bg/dress_bg.png"}},
        {Type::STAGE, {}},
        // The guitar keeps its own list; the second one registered for it has no effect.
        {Type::GUITAR, {"RigResources/guitar/guitar0.png"}},
        {Type::LIVE,
         {"RigResources/livespine/skeleton.png", "RigResources/liverig/live1.png", "RigResources/liverig/live2.png",
          "RigResources/liverig/live3.png"}},
        {Type::HAIR,
         {"RigResources/hairdesign/hairdesign0.png", "RigResources/hairdesign/hairdesign0.png", "ui/bg/hair_bg.png"}},
        {Type::ACHIEVEMENT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Without clearing, the paths asked for by the previous target would be compared with this
        // one's list.
        requests.clear();
        router->enterScene(c.type, ADS_TYPE_FULLSCREEN);
        EXPECT_TRUE(router->getAsyncImgFiles().empty());  // only inside the change
        runUntil(clock.steadySeconds() + 1.5);            // the fade into the page is over
        // The list is checked while the requests are still unanswered, with the change waiting on
        // the loading page. Answering them next lets the change finish before another one starts.
        EXPECT_EQ(requestedPaths(), c.paths);
        answerAll();
        ASSERT_TRUE(runUntilRunning(nameOf(c.type)));
    }
}

TEST_F(RouterTest, PreloadsOnlyWhatTheAssetTreeHoldsAndReportsEachMissingFileOnce) {
    const std::string gone[] = {"RigResources/makeup/makeup1.png", "ui/bg/make_bg.png",
                                "RigResources/hairdesign/hairdesign0.png"};
    // The files go before the first entry, so the router never sees them present during this test.
    for (const std::string& path : gone) std::filesystem::remove(std::filesystem::path(assets.dir) / path);
    const struct {
        Type type;
        std::vector<std::string> paths;
    } changes[] = {
        {Type::MAKEUP, {"RigResources/makeup/makeup0.png", "RigResources/makeup/makeup2.png"}},
        {Type::HAIR, {"ui/bg/hair_bg.png"}},  // the sheet listed twice is missing: neither is asked for
        {Type::MAKEUP, {"RigResources/makeup/makeup0.png", "RigResources/makeup/makeup2.png"}},
        {Type::HAIR, {"ui/bg/hair_bg.png"}},
    };
    // Each target is visited twice, because a second visit is what could repeat a warning. The
    // hair sheet is listed twice and visited twice, which gives four occasions to report it and
    // still one warning expected. The change must also arrive although files are missing.
    for (const auto& c : changes) {
        SCOPED_TRACE(int(c.type));
        requests.clear();
        router->enterScene(c.type, ADS_TYPE_FULLSCREEN);
        runUntil(clock.steadySeconds() + 1.5);
        EXPECT_EQ(requestedPaths(), c.paths);
        answerAll();
        ASSERT_TRUE(runUntilRunning(nameOf(c.type)));
    }
    for (const std::string& path : gone) {
        SCOPED_TRACE(path);
        int warnings = 0;
        for (const engine::LogRecord& r : engine::log::captured()) {
            // A record that names the path at another priority fails here, so the file may not be
            // reported as an error as well as a warning.
            if (r.message.find(path) == std::string::npos) continue;
            EXPECT_EQ(r.priority, engine::LogPriority::Warn) << r.message;
            ++warnings;
        }
        EXPECT_EQ(warnings, 1) << "one warning for the run";
    }
}

// The counter is set directly, so no scene change is involved. Ads go with multiples of 4 and the
// rating prompt with multiples of 5; 20 gives both and 21 neither. Zero divides evenly by both
// numbers yet must give neither, so a bare remainder test is not enough.
TEST_F(RouterTest, RateUsAndAdsOnMultiples) {
    const struct {
        int counter;
        bool ads, rateUs;
    } cases[] = {{0, false, false}, {4, true, false}, {5, false, true},  {8, true, false},
                 {10, false, true}, {15, false, true}, {20, true, true}, {21, false, false}};
    for (const auto& c : cases) {
        router->setCounter(c.counter);
        EXPECT_EQ(router->isShowAds(), c.ads) << c.counter;
        EXPECT_EQ(router->isShowRateUs(), c.rateUs) << c.counter;
    }
}

TEST_F(RouterTest, FactoriesFadeForOneSecondIntoTheTypesScene) {
    for (int t = 1; t <= 9; ++t) {
        SCOPED_TRACE(t);
        auto it = realScenes.find(Type(t));
        ASSERT_NE(it, realScenes.end());
        // The guitar scene is made of its layout: it needs the game's assets.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The file lookup settings belong to a process-wide object, so they are saved and put back
        // on each pass. No ASSERT stands between the change and the restore, since an early return
        // there would leave the game's asset root set for later tests.
        const std::string root = files->getResourceRoot();
        const std::vector<std::string> paths = files->getSearchPaths();
        if (t == Type::GUITAR) {
            files->setResourceRoot(BS_ASSET_TREE);
            files->setSearchPaths({"res/", "ui/"});
        }
        engine::RefPtr<engine::Scene> made = it->second();  // built now, not at registration
        files->setResourceRoot(root);
        files->setSearchPaths(paths);
        auto* fade = dynamic_cast<engine::TransitionFade*>(made.get());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.f);
        // This must be an ASSERT: the next line takes child 0, which exists only when the count is
        // right.
        ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
        engine::Node* child = fade->getInScene()->getChildren().at(0);
        if (t == Type::MAP) {  // built: no placeholder
            EXPECT_NE(dynamic_cast<MapScene*>(child), nullptr);
            continue;
        }
        if (t == Type::MAKEUP) {
            EXPECT_NE(dynamic_cast<MakeUpScene*>(child), nullptr);
            continue;
        }
        if (t == Type::GUITAR) {
            EXPECT_NE(dynamic_cast<GuitarDiyScene*>(child), nullptr);
            continue;
        }
        if (t == Type::HOME) {
            EXPECT_NE(dynamic_cast<HomeScene*>(child), nullptr) << "the title itself";
            continue;
        }
        if (t == Type::HAIR) {
            EXPECT_NE(dynamic_cast<HairDesignScene*>(child), nullptr);
            continue;
        }
        if (t == Type::STAGE) {
            EXPECT_NE(dynamic_cast<StageScene*>(child), nullptr);
            continue;
        }
        if (t == Type::LIVE) {
            EXPECT_NE(dynamic_cast<LiveScene*>(child), nullptr);
            continue;
        }
        // Types not handled above are still stood in for by a placeholder, which must know the
        // type it was built for. When such a type gets its own scene class, it needs a branch like
        // the ones above.
        auto* layer = dynamic_cast<ScenePlaceholder*>(child);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSceneType(), t);
    }
}

TEST_F(RouterTest, PlaceholderButtonsGoThroughTheRouter) {
    // With realScenes as the collector, the scene that arrives can be cast to the actual
    // placeholder class.
    router->setSceneCollector(realScenes);
    ScenePlaceholder::enterScene(Type::DRESSUP);
    EXPECT_EQ(router->getCounter(), 1);
    // The change is already marked as running before the first frame, directly after the static
    // call returns.
    EXPECT_TRUE(SceneManager::getInstance()->isChangingScene());
    // runUntil takes a point on the clock, not a duration. At 1.5 the one-second fade into the
    // loading page is over, and the unanswered textures keep the page there. After answerAll, 5.5
    // leaves time for the rest of the change.
    runUntil(1.5);
    EXPECT_NE(dynamic_cast<LoadingScene*>(director->getRunningScene()), nullptr);
    answerAll();
    runUntil(5.5);
    ASSERT_EQ(director->getRunningScene()->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<ScenePlaceholder*>(director->getRunningScene()->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSceneType(), Type::DRESSUP);
}
