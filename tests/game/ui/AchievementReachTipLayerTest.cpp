/*
 * Puts the level popup on a stage built from the shipped layouts and pictures, and checks the
 * medal it shows, its timeline, how a tap dismisses it, and what it does with a broken layout or
 * the back key. The fixture loads the level table and adds a BackLayer; open() creates the popup
 * with a callback that stores a Dismissal, and drag() sends one whole touch. The level follows
 * from the fans balance, so a test that needs a certain level calls setBalance() before open().
 */
#include <gtest/gtest.h>

#include <string>

#include "AchievementReachTipLayer.h"
#include "KeypadDispatchCenter.h"
#include "LvManager.h"
#include "PanelFixture.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

using engine::Vec2;

namespace {

// What the dismiss callback was given. The texture is a plain pointer that keeps nothing alive and
// serves just for comparison.
struct Dismissal {
    engine::Texture2D* texture = nullptr;
    Vec2 centre;
    bool popupOnStage = false;  // when the callback ran
};

class LevelPopupTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        shipped("res/achievement.csb");
        shipped("res/achievement");
        shipped("ui/achievement");
        shipped(LvManager::kTableFile);
        shipped("particle/choose_bling.plist");
        shipped("particle/sparkle_star.png");
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        layer = BackLayer::create();
        scene->addChild(layer);
    }
    // The shipped table again, read before the frame's objects are let go.
    void TearDown() override {
        shipped(LvManager::kTableFile);
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        PanelFixture::TearDown();
    }
    AchievementReachTipLayer* open() {
        // The callback reads the popup member and not a local, because the popup does not exist
        // yet when the lambda is made; the null check covers a call during creation.
        popup = AchievementReachTipLayer::createWithDismissCallback([this](engine::Texture2D* t, const Vec2& centre) {
            dismissals.push_back({t, centre, popup && popup->getParent() != nullptr});
        });
        // The z order is the largest 32-bit int, which puts the popup above whatever else is on
        // the UI layer. A failed creation skips this and open() returns null.
        if (popup) layer->addToUILayer(popup, 2147483647);
        frame();
        return popup;
    }
    // A touch from `from` that ends `travel` points to the right.
    void drag(const Vec2& from, float travel) {
        engine::TouchInput* input = director->getTouchInput();
        input->touchBegan(1, from);
        input->touchMoved(1, from + Vec2(travel * 0.5f, 0));
        input->touchEnded(1, from + Vec2(travel, 0));
    }
    size_t sparkles(engine::Node* parent) {
        size_t n = 0;
        // Counts direct children alone; the cast result is added as 0 or 1.
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
        return n;
    }

    BackLayer* layer = nullptr;
    AchievementReachTipLayer* popup = nullptr;
    std::vector<Dismissal> dismissals;
};

TEST_F(LevelPopupTest, ItShowsTheCurrentLevelsPictureAndTitle) {
    for (int level : {1, 4, 6}) {
        SCOPED_TRACE(level);
        // Indexed by level, so entry 0 is a filler: level 4 needs fans[4] = 600. The balance is
        // set to the exact threshold, which must already count as that level.
        const int fans[] = {0, 0, 100, 300, 600, 1000, 1600};
        setBalance(fans[level]);
        ASSERT_EQ(LvManager::getInstance()->getLevel(), level);
        AchievementReachTipLayer* shown = open();
        ASSERT_NE(shown, nullptr);
        const std::string n = std::to_string(level);
        EXPECT_EQ(shown->getIcon()->getTexture(), texture("ui/achievement/" + n + ".png"));
        EXPECT_EQ(shown->getTitle()->getTexture(), texture("ui/achievement/title_" + n + ".png"));
        shown->removeFromParent();
    }
}

// The start frame tells which animation runs: 2 is "in" and 33 is "standby". Still playing from 33
// after three more seconds means that standby loops.
TEST_F(LevelPopupTest, EntranceThenStandbyLoops) {
    AchievementReachTipLayer* shown = open();
    engine::editor::ActionTimeline* timeline = shown->getActionTimeLine();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getStartFrame(), 2);  // "in" started when the popup came on stage
    seconds(1);
    EXPECT_EQ(timeline->getStartFrame(), 33);  // "standby"
    seconds(3);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 33);
}

TEST_F(LevelPopupTest, ATapUnderTenPointsHandsOnThePictureAndLeavesASparkle) {
    setBalance(300);
    AchievementReachTipLayer* shown = open();
    seconds(1);
    // The popup takes itself off the stage when it is tapped. Without this reference it could be
    // freed by then, and the later getParent() check would read a dead object.
    engine::RefPtr<AchievementReachTipLayer> keep(shown);
    engine::Node* parent = shown->getParent();
    engine::Texture2D* icon = shown->getIcon()->getTexture();

    // Ten points of travel is no tap: nothing happens, and the touch is still swallowed.
    int beneath = 0;
    // The count rises if a touch gets past the popup. The lambda holds a reference to a local, so
    // the listener must be removed before the test returns.
    auto* under = engine::EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&beneath](engine::Touch*, engine::Event*) { return ++beneath > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(under, 10);
    drag(Vec2(100, 200), 10.f);
    EXPECT_TRUE(dismissals.empty());
    EXPECT_EQ(shown->getParent(), parent);
    EXPECT_EQ(beneath, 0);
    director->getEventDispatcher()->removeEventListener(under);

    // Nine points is just under the limit of ten. The touch starts at x = 100 and is let go at
    // 109, and the sparkle is expected at that point of release.
    drag(Vec2(100, 200), 9.f);
    ASSERT_EQ(dismissals.size(), 1u);
    EXPECT_EQ(dismissals[0].texture, icon);
    EXPECT_EQ(icon, texture("ui/achievement/3.png"));
    // The medal's centre as the layout places it: the panel at (320, 500), the medal 40 above.
    EXPECT_NEAR(dismissals[0].centre.x, 320.f, 0.5f);
    EXPECT_NEAR(dismissals[0].centre.y, 540.f, 0.5f);
    // The callback runs while the popup still has its parent, so the receiver can still use its
    // place on the stage; removal comes after.
    EXPECT_TRUE(dismissals[0].popupOnStage);
    EXPECT_EQ(shown->getParent(), nullptr);
    ASSERT_EQ(sparkles(parent), 1u);
    engine::Node* sparkle = nullptr;
    for (engine::Node* child : parent->getChildren())
        if (dynamic_cast<engine::ParticleSystemQuad*>(child)) sparkle = child;
    EXPECT_EQ(sparkle->convertToWorldSpace(Vec2::ZERO), Vec2(109, 200));
    frames(6);
    EXPECT_EQ(sparkles(parent), 1u);  // it outlives the popup
    seconds(2);
    EXPECT_EQ(sparkles(parent), 0u);  // and goes when it has burnt out
}

// A touch without travel would count as a tap, but with nobody to hand the picture to, the popup
// stays and no sparkle appears.
TEST_F(LevelPopupTest, WithoutACallbackATapChangesNothing) {
    AchievementReachTipLayer* shown = AchievementReachTipLayer::createWithDismissCallback(nullptr);
    ASSERT_NE(shown, nullptr);
    layer->addToUILayer(shown, 1);
    frame();
    drag(Vec2(300, 300), 0.f);
    EXPECT_EQ(shown->getParent(), layer->getUILayer());
    EXPECT_EQ(sparkles(layer->getUILayer()), 0u);
}

// The third layout parses well and still gives no popup, because a node the popup needs is absent.
// Creation must return null in all three rows, not a half-built layer.
TEST_F(LevelPopupTest, ALayoutThatFailsGivesNoPopupAndALogLine) {
    struct Case {
        const char* what;
        const char* layout;  // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"broken", "{ not json"},
        {"without its icon", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "r", "children": [
            {"kind": "Sprite", "name": "title_1"}]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first leaves the null row with no layout at all; the other rows then
        // write their own. The log is cleared as well, so a line from an earlier row cannot
        // satisfy the check.
        std::filesystem::remove(std::filesystem::path(temp.path()) / "res/achievement.csb");
        if (c.layout) writeText("res/achievement.csb", c.layout);
        engine::log::clearCaptured();
        EXPECT_EQ(AchievementReachTipLayer::createWithDismissCallback([](engine::Texture2D*, const Vec2&) {}), nullptr);
        EXPECT_TRUE(engine::log::capturedContains("no level popup", "AchievementReachTipLayer"));
    }
}

TEST_F(LevelPopupTest, TheBackKeyPassesThroughToTheSceneBeneath) {
    int back = 0;
    // Always returns true, so the key counts as handled here. The popup's own handler returns
    // false, which lets the key travel on to this layer, and the popup must still be on stage
    // afterwards.
    layer->setBackFunc([&back] { return ++back > 0; });
    AchievementReachTipLayer* shown = open();
    EXPECT_FALSE(shown->onBackKeyDown());
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(back, 1);
    EXPECT_NE(shown->getParent(), nullptr);
}

}  // namespace
