/*
 * Checks when the map's wheel button and free-store button draw attention with a pointer. The
 * stored times and the clock decide whether a button is due, so the tests write records relative
 * to now(), put the button in a scene, let time pass and count the pointer nodes under it. Records
 * have to be in the store before the button is created, because its first state is read from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsRewardUILayer.h"
#include "FortuneWheelUI.h"
#include "NodeHelper.h"
#include "StoreFixture.h"
#include "engine/editor/ActionTimeline.h"

namespace {

// The lock picture lies exactly over the button, so the wheel test can check that it is hidden
// when the button comes up.
const char* kRaffleButton = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "btn_raffle_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_raffle", "position": [80, 700], "size": [100, 100]},
    {"kind": "Sprite", "name": "lock_getfree", "texture": "box.png", "position": [80, 700]}]},
  "timeline": {"duration": 60, "animations": [{"name": "in", "start": 0, "end": 10},
    {"name": "standby", "start": 11, "end": 60}], "tracks": []}})";

const char* kStoreButton = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "btn_freestore_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_freestore", "position": [80, 560], "size": [100, 100]}]},
  "timeline": {"duration": 60, "animations": [{"name": "in", "start": 0, "end": 10},
    {"name": "standby", "start": 11, "end": 60}], "tracks": []}})";

class MapButtonsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        writeText("res/btn_raffle_ui.csb", kRaffleButton);
        writeText("res/btn_freestore.csb", kStoreButton);
        writeSolidPng(NodeHelper::kGuidanceFile, 40, 40, engine::Color4B(255, 255, 255, 255));
    }
    // Looks at direct children only. Each comparison adds 0 or 1, so a result of 2 would reveal a
    // pointer that was added twice.
    int pointers(engine::Node* button) {
        int n = 0;
        for (engine::Node* child : button->getChildren()) n += child->getTag() == NodeHelper::kGuidanceTag;
        return n;
    }
};

}  // namespace

TEST_F(MapButtonsTest, TheWheelButtonAnnouncesADueSpin) {
    // The rows run in this order on one store. The row with -1 has to come first, since nothing
    // removes the timer entry once a later row has written it. The other two straddle the limit:
    // at 86400 s the spin is not due, one second more makes it due.
    struct Case {
        const char* what;
        long long recordAgo;  // -1: never stored
        bool due;
    } cases[] = {{"fresh install", -1, true}, {"86400 s ago", 86400, false}, {"86401 s ago", 86401, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.recordAgo >= 0) store()->setStringForKey(FortuneWheelUI::kTimerKey, std::to_string(now() - c.recordAgo));
        store()->setBoolForKey(FortuneWheel::kFreeKey, true);  // the button looks at the timer only
        FortuneWheelUI* ui = FortuneWheelUI::create();
        ASSERT_NE(ui, nullptr);
        scene->addChild(ui);
        engine::Node* button = node(ui->getRootNode(), "btn_raffle");
        EXPECT_FALSE(node(ui->getRootNode(), "lock_getfree")->isVisible());
        seconds(0.55);
        EXPECT_EQ(pointers(button), c.due ? 1 : 0);
        // Pointer, animation and repeated check go together: a due button has the first two and no
        // check, a button still waiting has the check alone.
        EXPECT_EQ(ui->getActionTimeLine()->isPlaying(), c.due);
        EXPECT_EQ(ui->isScheduled(FortuneWheelUI::kRefreshKey), !c.due) << "the check repeats until due";
        // Takes the button out of the scene, so that the next row starts with one button of its
        // own.
        ui->removeFromParent();
    }
}

TEST_F(MapButtonsTest, ATapOpensTheWheelAndASpinReArmsTheCheck) {
    FortuneWheelUI* ui = FortuneWheelUI::create();
    scene->addChild(ui);
    engine::Node* button = node(ui->getRootNode(), "btn_raffle");
    seconds(0.55);
    // The fresh store has no timer entry, so the spin is due. The rest of the test needs this
    // state, as it checks that the spin brings the repeated check back.
    ASSERT_EQ(pointers(button), 1);
    ASSERT_FALSE(ui->isScheduled(FortuneWheelUI::kRefreshKey));
    tap(at(button));
    FortuneWheel* wheel = FortuneWheel::current();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(ui->getActionTimeLine()->isPlaying());
    EXPECT_EQ(ui->getActionTimeLine()->getCurrentFrame(), FortuneWheelUI::kTapFrame);
    EXPECT_EQ(pointers(button), 1) << "the pointer stays until the next check";
    frames(25);
    tap(at(node(wheel->getRootNode(), "btn_start")));  // the free spin
    EXPECT_TRUE(ui->isScheduled(FortuneWheelUI::kRefreshKey));
    // The spin renews the timer, so the check that runs within this time finds nothing due and
    // takes the pointer away.
    seconds(0.55);
    EXPECT_EQ(pointers(button), 0);
}

TEST_F(MapButtonsTest, TheFreeStoreButtonPointsWhenReadyAndThreeMinutesAfterATap) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // Cooling down: no pointer on entry.
    store()->setStringForKey(AdsRewardLayer::kWindowStartKey, std::to_string(now() - 100));
    // Two rewards counted, the last 100 s ago, put the button in its cooling time. The later
    // advance by 300 s makes that record 400 s old, which is enough for the pointer.
    store()->setIntegerForKey(AdsRewardLayer::kCountKey, 2);
    store()->setStringForKey(AdsRewardLayer::kLastKey, std::to_string(now() - 100));
    AdsRewardUILayer* ui = AdsRewardUILayer::showInNode(holder);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getLocalZOrder(), AdsRewardUILayer::kZOrder);
    engine::Node* button = node(ui->getRootNode(), "btn_freestore");
    EXPECT_EQ(pointers(button), 0);
    ui->removeFromParent();
    // Ready: one pointer, also on a second entry.
    clock.advance(300);
    ui = AdsRewardUILayer::showInNode(holder);
    button = node(ui->getRootNode(), "btn_freestore");
    EXPECT_EQ(pointers(button), 1);
    // Holds a reference while the layer has no parent. Without it the removal could destroy the
    // layer before it is added again. The release hands ownership back to the holder.
    ui->retain();
    ui->removeFromParent();
    holder->addChild(ui);
    ui->release();
    EXPECT_EQ(pointers(button), 1);
    // A tap opens the store and drops the pointer; it comes back 180 s later, whatever the window.
    tap(at(button));
    ASSERT_NE(AdsRewardLayer::current(), nullptr);
    EXPECT_EQ(pointers(button), 0);
    AdsRewardLayer::current()->closeAdsRewardLayer();
    // 179 s and then 1.1 s more put one look on either side of the 180 s mark.
    seconds(179);
    EXPECT_EQ(pointers(button), 0);
    seconds(1.1);
    EXPECT_EQ(pointers(button), 1);
}
