/*
 * Follows the game from its application object through the launch steps to the home scene, and
 * then into the background and back. With RecordingServices installed, the steps show up as a list
 * of strings and no real scene or catalogue is involved; the hook test installs no services and
 * judges the launch by stored values, scenes and pixels. Services and view factory are set through
 * static functions and outlast a test, so TearDown takes them out again. Launches go through
 * engine::Application::getInstance(), so an application object must exist first.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DefaultScene.h"
#include "GameApplication.h"
#include "GameData.h"
#include "HomeScene.h"
#include "IRCManager.h"
#include "LaunchDelegate.h"
#include "StartupFixture.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/Random.h"
#include "engine/platform/GLView.h"

extern "C" void rig_android_app_init(JNIEnv* env);

using rigFramework::LaunchDelegate;
using rigFramework::LaunchServices;

namespace {

// Records each launch step with what the launch had set up by then.
class RecordingServices : public LaunchServices {
public:
    std::vector<std::string> calls;
    // Kept and not called, so that the test decides when the logo counts as shown.
    std::function<void()> whenShown;
    // A reference of its own keeps the home scene alive past the autorelease pool, so its pointer
    // can still be compared with the running scene.
    engine::RefPtr<engine::Scene> home;

    void loadDefaultClothes(const std::string& path) override {
        calls.push_back("clothes " + path);
        // Copied at the first step, because looking only after the launch could not tell whether
        // the search paths and the design size were ready before the services ran.
        pathsAtFirstStep = engine::FileUtils::getInstance()->getSearchPaths();
        designAtFirstStep = rigFramework::DESIGN_SIZE;
    }
    void loadCatalogue(const std::string& path) override { calls.push_back("catalogue " + path); }
    void runLogoScene(const std::function<void()>& f) override {
        calls.push_back("logo");
        whenShown = f;
    }
    void setAdsPrepared() override { calls.push_back("ads ready"); }
    void preloadAds() override { calls.push_back("ads preload"); }
    void relockRewardedItems() override { calls.push_back("relock"); }
    void setBannerLayout(int layout) override { calls.push_back("banner layout " + std::to_string(layout)); }
    void createRewardManager() override { calls.push_back("reward manager"); }
    engine::Scene* createHomeScene() override {
        calls.push_back("home");
        home = engine::Scene::create();
        return home.get();
    }

    std::vector<std::string> pathsAtFirstStep;
    engine::Size designAtFirstStep;
};

class LaunchTest : public StartupFixture {
protected:
    // The recorder is a member of this fixture and the factory lambda refers to locals of its
    // test, so both are unset before anything could call them with those objects gone.
    void TearDown() override {
        LaunchDelegate::setLaunchServices(nullptr);
        engine::GLView::setFactory(nullptr);
        StartupFixture::TearDown();
    }
    RecordingServices recorder;
};

template <typename T>
bool holds(engine::Scene* scene) {
    // A null scene, a second child or a child of another type all give false, so callers may pass
    // getRunningScene() unchecked.
    return scene && scene->getChildrenCount() == 1 && dynamic_cast<T*>(scene->getChildren().at(0)) != nullptr;
}

}  // namespace

TEST_F(LaunchTest, StepsRunInOrderAfterViewGeometryAndSearchPaths) {
    // A path the host set beforehand keeps its place in front: the launch adds ui/ and res/ behind
    // first/.
    engine::FileUtils::getInstance()->setSearchPaths({"first/"});
    LaunchDelegate::setLaunchServices(&recorder);
    GameApplication app;
    EXPECT_TRUE(engine::Application::getInstance()->launch());

    const std::vector<std::string> expected = {
        "clothes ui/dress/DefaultClothes.csv", "catalogue Configs/Kelvra_006_IRC.csv",
        "logo", "ads ready", "ads preload", "relock", "banner layout 167", "reward manager"};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(recorder.pathsAtFirstStep, (std::vector<std::string>{"first/", "ui/", "res/"}));
    EXPECT_EQ(recorder.designAtFirstStep, engine::Size(640, 960));

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));

    // The logo's hand-over replaces the scene by the home scene directly, without a transition.
    engine::Scene* logo = engine::Scene::create();
    // The recorder's runLogoScene() starts no scene, so the test runs a plain one for the
    // hand-over to replace.
    director->runWithScene(logo);
    frame();
    ASSERT_TRUE(recorder.whenShown);
    recorder.whenShown();
    EXPECT_EQ(recorder.calls.back(), "home");
    frame();
    EXPECT_EQ(director->getRunningScene(), recorder.home.get());
    EXPECT_EQ(director->getRunningTransition(), nullptr);
}

// Each launch draws differently: the generators (rand() too) are seeded from the clock, once; a
// seed the host set first stays.
TEST_F(LaunchTest, TheLaunchSeedsTheRandomGeneratorsFromTheClockOnce) {
    LaunchDelegate::setLaunchServices(&recorder);
    GameApplication app;
    ASSERT_TRUE(engine::Application::getInstance()->launch());
    const uint32_t seed = engine::Random::currentSeed();
    // The seed is the wall time in milliseconds as a 32-bit number; the comparison works because
    // the clock has not moved since the launch.
    EXPECT_EQ(seed, static_cast<uint32_t>(clock.wallSeconds() * 1000.0));
    const int first = std::rand();
    // Seeding again with the same value must bring back the number rand() gave after the launch.
    // That also means the launch drew nothing from rand() after seeding it.
    engine::Random::seed(seed);
    EXPECT_EQ(std::rand(), first) << "rand() starts from the same seed";
    // If the clock stood still, a second launch that seeded again would arrive at the same value
    // and go unnoticed.
    clock.advance(5);
    ASSERT_TRUE(engine::Application::getInstance()->launch());
    EXPECT_EQ(engine::Random::currentSeed(), seed) << "a second launch keeps it";
}

TEST_F(LaunchTest, AViewIsMadeOnlyWhenTheDirectorHasNone) {
    for (bool hasView : {true, false}) {
        SCOPED_TRACE(hasView ? "view given" : "no view");
        std::vector<std::string> asked;
        // The factory notes the name it is asked for and hands back the fixture's view. Both
        // rounds therefore end with the same view and differ in whether the factory was called.
        engine::GLView::setFactory([&](const std::string& name) -> engine::GLView* {
            asked.push_back(name);
            return view.get();
        });
        director->setOpenGLView(hasView ? view.get() : nullptr);
        LaunchDelegate::setLaunchServices(&recorder);
        {
            GameApplication app;
            engine::Application::getInstance()->launch();
            EXPECT_EQ(director->getOpenGLView(), view.get());
        }
        EXPECT_EQ(asked, hasView ? std::vector<std::string>{} : std::vector<std::string>{"rigGL"});
        director->setOpenGLView(view.get());
    }
}

TEST_F(LaunchTest, TheHookStartsTheGameWhichShowsTheLogoAndThenTheHomeScene) {
    // The one row gives hair the value 3, which getIndexByType("hair") must return once the launch
    // has loaded the file.
    writeText("ui/dress/DefaultClothes.csv", "modelId,hair,top\r\n1,3,2\r\n");
    // Two items that are both owned show what the relock picks: type 1 loses its unlock at the
    // launch, while type 2, with coin -20, keeps it.
    writeText("Configs/Kelvra_006_IRC.csv",
              "id,mode,sort,type,coin,icon_url,res\r\n"
              "eye_video,makeup,eye,1,,,\r\n"
              "eye_fans,makeup,eye,2,-20,,\r\n");
    writeSolidPng("ui/bg/logo.png", 64, 64, engine::Color4B(255, 0, 0, 255));
    // Owned from the last run: the video unlock lasts only until this launch.
    for (const char* id : {"eye_video", "eye_fans"}) engine::UserDefault::getInstance()->setBoolForKey(id, true);

    rig_android_app_init(nullptr);
    EXPECT_TRUE(engine::log::capturedContains("rig_android_app_init", "main"));
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->launch());

    EXPECT_EQ(SingleTon<GameData>::getInstance()->getIndexByType("hair"), 3);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("eye_video", false));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("eye_fans", false));

    // 320 x 480 frame: the logo (64 design units) covers 32 pixels round the centre.
    frame();
    ASSERT_TRUE(holds<DefaultScene>(director->getRunningScene()));
    EXPECT_TRUE(enginetest::colorNear(pixel(160, 240), engine::Color4B(255, 255, 255, 255), 5));  // opacity 4 of 255
    EXPECT_TRUE(enginetest::colorNear(pixel(2, 2), engine::Color4B(255, 255, 255, 255)));
    frames(35);  // 0.6 s: half faded in
    // Half-opaque red over white leaves red at 255 and brings green and blue down to about 128.
    EXPECT_TRUE(enginetest::colorNear(pixel(160, 240), engine::Color4B(255, 128, 128, 255), 3));
    frames(36);  // 1.2 s
    EXPECT_TRUE(enginetest::colorNear(pixel(160, 240), engine::Color4B(255, 0, 0, 255)));
    // The logo ends at 160 + 16 = 176, so the pixel at 180 must show the background; a logo drawn
    // without the 320 / 640 scale would still cover it.
    EXPECT_TRUE(enginetest::colorNear(pixel(160 + 20, 240), engine::Color4B(255, 255, 255, 255)));
    frames(45);  // 1.95 s: the hand-over runs in this frame's update and applies in the next
    EXPECT_TRUE(holds<DefaultScene>(director->getRunningScene()));
    frame();
    EXPECT_TRUE(holds<HomeScene>(director->getRunningScene()));
    EXPECT_EQ(director->getRunningTransition(), nullptr);

    GameData::getInstance()->shutdown();
    // The hook leaves its application object behind, so the test deletes it, after the game data
    // has been shut down.
    delete app;
}

TEST_F(LaunchTest, BackgroundPausesSoundAndEngineAndForegroundResumesThem) {
    LaunchDelegate::setLaunchServices(&recorder);
    GameApplication game;
    engine::Application* app = engine::Application::getInstance();
    auto* audio = engine::SimpleAudioEngine::getInstance();
    // The content need not be real sound, since only the calls kept by the recording backend are
    // looked at.
    writeText("m.mp3", "x");
    audio->playBackgroundMusic("m.mp3", true);
    audio->playEffect("m.mp3");
    engine::AudioBackendRecording* rec = audio->getRecordingBackend();
    ASSERT_NE(rec, nullptr);
    // Forgets the calls made by starting the music and the effect, so that the list below holds
    // just what the two switches cause.
    rec->clearCalls();

    app->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());

    std::vector<engine::AudioCallKind> kinds;
    for (const auto& c : rec->calls()) kinds.push_back(c.kind);
    using K = engine::AudioCallKind;
    // The foreground undoes the background steps in reverse: music is paused first and resumed
    // last.
    EXPECT_EQ(kinds, (std::vector<K>{K::PauseMusic, K::PauseAllEffects, K::ResumeAllEffects, K::ResumeMusic}));
}
