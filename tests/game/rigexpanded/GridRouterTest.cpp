// An item strip in a scene the router enters: through the loading page and the 1 s fade whose
// first half draws only the page while the grid's frames (and its scroll requests) already run,
// the tiles stand in the window when the scene is in; also when it comes back after another
// scene. Drawn on a 640 x 960 headless view, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../startup/StartupFixture.h"
#include "IRCManager.h"
#include "ItemGridSample.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "engine/2d/Transition.h"

namespace {

using Type = SceneEnter::SceneType;

const char* const kTable =
    "id,mode,sort,type,coin,icon_url,res\r\n"
    "10101,makeup,eye,0,,,\r\n"
    "10102,makeup,eye,0,,,\r\n"
    "10103,makeup,eye,1,,,\r\n"
    "10104,makeup,eye,2,-20,,\r\n"
    "10105,makeup,eye,1,,,\r\n"
    "10106,makeup,eye,2,-30,,\r\n";

const engine::Color4B kOther(140, 200, 120, 255);

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class GridRouterTest : public StartupFixture {
protected:
    static constexpr double kDt = 1.0 / 64.0;

    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_SCALE = 1.f;
        const std::vector<engine::Color4B> px(4, engine::Color4B(255, 255, 255, 255));
        for (const char* name : {"ui/public/lock.png", "ui/public/lock_getfree.png", "ui/public/lock_star.png",
                                 "ui/public/icon_select.png"})
            writeSolidPng(name, 2, 2, engine::Color4B(255, 255, 255, 255));
        writeSolidPng(IRCAdapter::kDigitMap, 140, 18, engine::Color4B(255, 255, 255, 255));
        writeText("items.csv", kTable);
        IRCManager::getInstance()->initConfig("items.csv");

        SceneManager::getInstance()->reset();
        router = SceneEnter::getInstance();
        registered = router->getSceneCollector();
        SceneEnter::SceneCollector collector = registered;
        collector[SceneEnter::HOME] = [] {
            return engine::TransitionFade::create(1.f, ItemGridSample::createScene("strip"));
        };
        collector[SceneEnter::MAP] = [] {
            engine::Scene* other = engine::Scene::create();
            other->setName("other");
            other->addChild(engine::LayerColor::create(kOther, 640, 960));
            return engine::TransitionFade::create(1.f, other);
        };
        router->setSceneCollector(collector);
        router->setCounter(0);
        engine::Scene* start = engine::Scene::create();
        director->runWithScene(start);
        director->step(0);
    }
    void TearDown() override {
        router->setSceneCollector(registered);
        SceneManager::getInstance()->reset();
        StartupFixture::TearDown();
    }
    // Through the router; false when the scene did not run, alone, within 10 s.
    bool enter(Type type, const std::string& name) {
        router->enterScene(type, ADS_TYPE_FULLSCREEN);
        for (int i = 0; i < 640; ++i) {
            clock.advance(kDt);
            director->step(float(kDt));
            engine::Scene* running = director->getRunningScene();
            if (!director->getRunningTransition() && running && running->getName() == name) {
                // One more frame to draw what is there.
                clock.advance(kDt);
                director->step(float(kDt));
                return true;
            }
        }
        return false;
    }
    // A frame pixel counted from the top-left, as the program's screenshots count.
    engine::Color4B shot(int x, int y) { return pixel(x, 959 - y); }
    void expectTiles() {
        // Tile i spans y 240 + 130 (i - 1) ... + 120 from the top; each is sampled at x 522.
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE("tile " + std::to_string(i));
            const engine::Color4B seen = shot(522, 250 + 130 * (i - 1) + 60);
            if (i == 1) {
                EXPECT_FALSE(near(seen, ItemGridSample::kBackground, 30));
            } else {
                EXPECT_TRUE(near(seen, ItemGridSample::tileShade(i)))
                    << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
            }
        }
        // Below the window the scene's background shows again.
        EXPECT_TRUE(near(shot(522, 900), ItemGridSample::kBackground));
        EXPECT_TRUE(near(shot(4, 950), ItemGridSample::kBackground));
    }

    SceneEnter* router = nullptr;
    SceneEnter::SceneCollector registered;
};

}  // namespace

TEST_F(GridRouterTest, TheStripShowsItsTilesWhenTheRouterBringsItInAndBack) {
    ASSERT_TRUE(enter(Type::HOME, "strip"));
    {
        SCOPED_TRACE("first time");
        expectTiles();
    }
    ASSERT_TRUE(enter(Type::MAP, "other"));
    EXPECT_TRUE(near(shot(4, 950), kOther));
    ASSERT_TRUE(enter(Type::HOME, "strip"));
    {
        SCOPED_TRACE("back again");
        expectTiles();
    }
}
