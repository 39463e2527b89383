// Frames in which nothing can have changed are neither drawn nor swapped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../renderer/GLTestSupport.h"
#include "../text/TextTestSupport.h"
#include "CoreProbe.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/Label.h"

using namespace engine;
using enginetest::colorNear;

namespace {
const Color4B kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255);

// A node whose draw queues one custom command, with or without a state.
class CustomDraw : public Node {
public:
    static CustomDraw* create() {
        auto* n = new CustomDraw();
        n->init();
        n->autorelease();
        return n;
    }
    // The callback is empty because only the queueing matters: a command with a state can be
    // compared with the last frame's, one without cannot.
    void draw(Renderer* renderer, const Mat4&, uint32_t) override {
        if (stateful)
            renderer->addCustomCommand([] {}, state);
        else
            renderer->addCustomCommand([] {});
    }
    bool stateful = true;
    int state = 1;
};
}  // namespace

class DirectorIdleTest : public enginetest::SceneTest {
protected:
    // Builds one of each thing that may change: a plain layer, a red sprite at 4..12, a label and
    // a custom command. It ends at rest, so a test's first drawn frame is due to what the test
    // did.
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        scene->addChild(LayerColor::create(kBlue));
        sprite = Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 255, 255, 255)));
        ASSERT_NE(sprite, nullptr);
        sprite->setColor(Color3B(255, 0, 0));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(4, 4);
        scene->addChild(sprite);
        label = Label::createWithTTF("ab", texttest::kLatinFont, 12);
        ASSERT_NE(label.get(), nullptr);
        label->setPosition(40, 40);
        scene->addChild(label);
        custom = CustomDraw::create();
        scene->addChild(custom);
        settle();
    }
    // The label's references go first, this one and then the scene's with the base tear-down, so
    // the font atlases are purged when no label uses them any more.
    void TearDown() override {
        label.reset();
        SceneTest::TearDown();
        FontAtlasCache::purge();
    }
    // Steps until a frame is skipped; fails if the scene keeps drawing.
    void settle() {
        // One skipped frame is enough to count as rest. The limit of five turns a scene that never
        // rests into a failure instead of an endless loop.
        for (int i = 0; i < 5; ++i) {
            if (!drawsNextFrame()) return;
        }
        ADD_FAILURE() << "the scene never came to rest";
    }
    // Steps a frame as a side effect, so each call moves time, actions and timers on. The total
    // frame counter would not do here, as it also rises for skipped frames.
    bool drawsNextFrame() {
        const uint64_t before = director->getDrawnFrames();
        frame();
        return director->getDrawnFrames() != before;
    }

    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    RefPtr<Label> label;
    CustomDraw* custom = nullptr;
};

TEST_F(DirectorIdleTest, StillSceneDrawsOnceThenSkipsAndKeepsItsPicture) {
    // Set-up drew the scene once and rested: no frame draws now.
    const uint64_t drawn = director->getDrawnFrames(), total = director->getTotalFrames();
    // Skipped frames still count in the total, and the screen keeps the last drawn picture.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(director->getDrawnFrames(), drawn);
    EXPECT_EQ(director->getTotalFrames(), total + 10);
    EXPECT_TRUE(colorNear(pixel(6, 6), kRed));
    EXPECT_TRUE(colorNear(pixel(30, 6), kBlue));

    // Off: every frame draws.
    director->setSkipUnchangedFrames(false);
    EXPECT_TRUE(drawsNextFrame());
    EXPECT_TRUE(drawsNextFrame());
}

TEST_F(DirectorIdleTest, EveryKindOfChangeDrawsTheNextFrameAndThenItRestsAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Changes are not undone between cases: the sprite stays hidden from its case on, and the
    // later filter change on its texture must draw all the same. The delay shows that a running
    // action is enough, even if it moves nothing.
    Case cases[] = {
        {"running action", [&] { sprite->runAction(MoveBy::create(0.05f, Vec2(4, 0))); }},
        {"action that moves nothing", [&] { sprite->runAction(DelayTime::create(0.01f)); }},
        {"timer", [&] { director->getScheduler()->schedule([](float) {}, this, 0.f, 0, 0.f, false, "once"); }},
        {"touch", [&] {
             // Begin and end both arrive before the next frame, and nothing in the scene listens;
             // the touch alone has to cause the draw.
             intptr_t id = 0;
             float x = 1, y = 1;
             view->handleTouchesBegin(1, &id, &x, &y);
             view->handleTouchesEnd(1, &id, &x, &y);
         }},
        {"label text", [&] { label->setString("ba"); }},
        {"node moved between frames", [&] { sprite->setPosition(5, 4); }},
        {"node colour", [&] { sprite->setColor(Color3B(0, 255, 0)); }},
        {"node hidden", [&] { sprite->setVisible(false); }},
        {"child added", [&] { scene->addChild(LayerColor::create(Color4B(0, 0, 0, 80), 4, 4)); }},
        {"texture uploaded", [&] { RefPtr<Texture2D> t = solidTexture(2, 2, kRed); }},
        {"texture filter", [&] { sprite->getTexture()->setAliasTexParameters(); }},
        {"engine-thread work", [&] { EngineThread::post([] {}); }},
        {"custom command state", [&] { custom->state = 2; }},
        {"render-texture pass", [&] {
             // The pass goes to a texture that no node shows, yet it counts as a change.
             RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
             rt->beginWithClear(1, 0, 0, 1);
             rt->end();
         }},
        {"asked for", [&] { director->redrawNextFrame(); }},
        {"scene change", [&] { director->replaceScene(Scene::create()); }},  // last: the nodes go
    };
    // For each case the next frame must draw, then the scene must settle and stay at rest, so that
    // no change leaves it drawing for ever.
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(drawsNextFrame()) << c.name;
        settle();
        EXPECT_FALSE(drawsNextFrame()) << c.name;
    }
}

TEST_F(DirectorIdleTest, UpdatesDrawOnlyWhenTheyChangeSomething) {
    // A per-frame update that only polls (a scroll view waiting for a drag) leaves the scene at
    // rest; one that moves a node draws every frame.
    bool move = false;
    float x = 4;
    // The callback runs in every frame, so a scheduled update by itself must not count as a
    // change.
    director->getScheduler()->scheduleUpdate(
        [&](float) {
            if (move) sprite->setPositionX(x += 1);
        },
        this, 0, false);
    EXPECT_FALSE(drawsNextFrame());
    EXPECT_FALSE(drawsNextFrame());
    move = true;
    EXPECT_TRUE(drawsNextFrame());
    EXPECT_TRUE(drawsNextFrame());
    move = false;
    // Two moving frames took x from 4 to 6, and settling adds nothing as the update now only
    // polls. The sprite covers 6..14, so the probe at 7 is red.
    settle();
    EXPECT_TRUE(colorNear(pixel(int(x) + 1, 6), kRed));
    // The callback refers to this test's local variables, so it must not outlive them.
    director->getScheduler()->unscheduleUpdate(this);
}

TEST_F(DirectorIdleTest, StatelessCustomCommandDrawsEveryFrame) {
    // What such a command does cannot be compared, so the frame is never taken as unchanged.
    custom->stateful = false;
    // This scene never rests, so settle() would fail here.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(drawsNextFrame()) << i;
}

TEST_F(DirectorIdleTest, ScreenshotOfAStillSceneDrawsItAndShowsIt) {
    RefPtr<Image> shot;
    // The request makes an otherwise unchanged frame draw, once: the frame after it is skipped
    // again.
    director->requestScreenshot([&](Image* image) { shot = image; });
    EXPECT_TRUE(drawsNextFrame());
    ASSERT_NE(shot.get(), nullptr);
    // Image rows run from the top while points run from the bottom, hence 63 - 6.
    EXPECT_EQ(shot->getPixel(6, 63 - 6), kRed);
    EXPECT_EQ(shot->getPixel(30, 63 - 6), kBlue);
    EXPECT_FALSE(drawsNextFrame());
}

TEST_F(DirectorIdleTest, PausedDirectorStillDrawsChangesMadeBetweenFrames) {
    // Pausing is not a change in itself, so the resting scene stays undrawn.
    director->pause();
    EXPECT_FALSE(drawsNextFrame());
    sprite->setPosition(20, 4);
    EXPECT_TRUE(drawsNextFrame());
    // The sprite now covers 20..28, and its old place shows the blue layer again because the whole
    // picture was redrawn.
    EXPECT_TRUE(colorNear(pixel(22, 6), kRed));
    EXPECT_TRUE(colorNear(pixel(6, 6), kBlue));
    // The director is shared by all tests, so it is not left paused.
    director->resume();
}
