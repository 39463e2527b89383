/*
 * Drives the two HUD layers, UIButtonLayer and its twin CommonUILayer, by calling their click,
 * fold, back-key and preview methods directly, and checks what comes out: sounds, nodes, delegate
 * calls and button pictures. HudDispatchTest builds a layer with make(), sends it a click and
 * reads the result as one string from effects(). Part of that string comes from singletons, static
 * pointers and captured log lines that outlive a layer, so the table test puts them back after
 * each row. HudPreviewTest advances time with seconds() to follow the button swap and the sliding
 * photos button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "SettingLayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/CheckBox.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

const std::string kClick = "sounds/ui/bt_common.mp3";
const std::string kPop = "sounds/ui/bt_pop.mp3";
const std::string kCamera = "sounds/ui/bt_camera.mp3";

// Hud and HudNoPreview are both the module layer, with the preview flag on or off; Twin is a
// CommonUILayer. Failure traces print the value as a number: 0, 1 or 2 in this order.
enum class Kind { Hud, HudNoPreview, Twin };

class HudDispatchTest : public HudFixture {
protected:
    StudioLayer* make(Kind kind) {
        // The twin leaves first, so the comparison below only has to tell Hud (true) from
        // HudNoPreview (false).
        if (kind == Kind::Twin) return makeTwin();
        return makeHud(kind == Kind::Hud);
    }
    // What the layer did, as the screen shows it.
    std::string effects(StudioLayer* hud) {
        // The order of the checks is the order of the words, so an expected string must be spelled
        // the same way: "flash,locked", not "locked,flash". A layer that did nothing gives "".
        std::string out;
        // The first word goes in bare and each later one with a comma before it: "burst", then
        // "preview", gives "burst,preview".
        auto add = [&out](const char* what) { out += out.empty() ? what : std::string(",") + what; };
        // This is read from a singleton, not from the layer, so it stays true until a test sets
        // another type.
        if (SceneEnter::getInstance()->getCurrentType() == SceneEnter::HOME) add("home");
        if (ShopLayer::m_pShopLayer) add("store");
        // These two calls leave no node behind. The failure line they log is the only trace, so
        // old log text has to be cleared before a click or it counts again.
        if (engine::log::capturedContains("SystemFunctionManager::showMoreGame() failed!", "from jni")) add("more");
        if (engine::log::capturedContains("SystemFunctionManager::showPrivacy() failed!", "from jni")) add("privacy");
        if (PopDialog::m_pPopDialog) add("rate-us");
        // The settings layer is found by type among the direct children. Opening it twice would
        // give "settings,settings" and fail the row.
        for (engine::Node* child : hud->getChildren())
            if (dynamic_cast<SettingLayer*>(child)) add("settings");
        if (hud->getUILayer()->getChildByName("finish_burst")) add("burst");
        if (hud->getUILayer()->getChildByName("photo_flash")) add("flash");
        if (locked()) add("locked");
        if (previewCalls > 0) add("preview");
        // No frame is also the normal state, so its absence counts as "closed" only when the test
        // opened one first.
        if (frameLayer(hud) == nullptr && frameWasOpen) add("frame closed");
        return out;
    }
    // Counts each call of the preview callback, whether it was told on or off.
    int previewCalls = 0;
    bool frameWasOpen = false;
};

// One layer per kind takes all 30 combinations of ten names and three phases, so an effect left
// behind by one of them also fails those after it.
TEST_F(HudDispatchTest, OnlyAReleaseActsAndReachesTheDelegate) {
    for (Kind kind : {Kind::Hud, Kind::Twin}) {
        StudioLayer* hud = make(kind);
        for (const char* name : {"btn_home", "btn_shop", "", "btn_rateus", "btn_photos", "btn_done", "btn_save",
                                 "btn_share", "btn_setting", "btn_next"}) {
            for (Phase phase : {Phase::BEGAN, Phase::MOVED, Phase::CANCELED}) {
                SCOPED_TRACE(std::string(name) + " phase " + std::to_string(int(phase)));
                hud->onButtonClick(button(name), phase);
                EXPECT_TRUE(played().empty());
                EXPECT_TRUE(delegated.empty());
                EXPECT_EQ(effects(hud), "");
            }
        }
        hud->removeFromParent();
    }
}

// Each row is one release on a new layer, compared in three ways: the sounds in order, the effects
// string and the single delegate entry.
TEST_F(HudDispatchTest, AReleaseRunsItsRowThenTheDelegate) {
    struct Row {
        Kind kind;
        const char* name;
        std::vector<std::string> sounds;
        std::string effects;
    };
    // A row with a sound but an empty effects string means the layer only plays the click and
    // leaves the rest to the delegate. With neither, the delegate call is all that happens.
    const std::vector<Row> rows = {
        // The module HUD with preview on.
        {Kind::Hud, "btn_home", {kClick}, "home"},
        {Kind::Hud, "btn_shop", {kPop, kClick}, "store"},
        {Kind::Hud, "", {kClick}, "more"},
        {Kind::Hud, "btn_forparrents", {kClick}, "privacy"},
        {Kind::Hud, "btn_rateus", {kPop}, "rate-us"},
        {Kind::Hud, "btn_map", {kClick}, ""},
        {Kind::Hud, "btn_next", {kClick}, ""},
        {Kind::Hud, "btn_photos", {kCamera}, "flash,locked"},
        {Kind::Hud, "btn_pre", {kClick}, ""},
        {Kind::Hud, "btn_done", {kClick}, "burst,preview"},
        {Kind::Hud, "btn_Restart", {kClick}, "frame closed"},
        {Kind::Hud, "btn_close", {kClick}, "frame closed"},
        {Kind::Hud, "btn_setting", {}, "settings"},
        {Kind::Hud, "btn_unknown", {}, ""},
        // Preview off (the live scene, the map): the preview rows reach only the delegate.
        {Kind::HudNoPreview, "btn_photos", {}, ""},
        {Kind::HudNoPreview, "btn_pre", {}, ""},
        {Kind::HudNoPreview, "btn_done", {}, ""},
        {Kind::HudNoPreview, "btn_Restart", {}, ""},
        {Kind::HudNoPreview, "btn_close", {}, ""},
        {Kind::HudNoPreview, "btn_home", {kClick}, "home"},
        // The twin: navigation left to the scene, the photo without any preview step.
        {Kind::Twin, "btn_home", {kClick}, ""},
        {Kind::Twin, "btn_map", {kClick}, ""},
        {Kind::Twin, "btn_rateus", {kPop}, "rate-us"},
        {Kind::Twin, "btn_photos", {kCamera}, "flash,locked"},
        {Kind::Twin, "btn_done", {kClick}, "burst"},
        {Kind::Twin, "btn_Restart", {kClick}, ""},
        {Kind::Twin, "btn_close", {kClick}, ""},
        {Kind::Twin, "btn_setting", {}, "settings"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " on kind " + std::to_string(int(row.kind)));
        StudioLayer* hud = make(row.kind);
        // The cast gives null for the twin, which gets no callback; its btn_done row therefore
        // expects "burst" alone where the HUD expects "burst,preview".
        if (auto* module = dynamic_cast<UIButtonLayer*>(hud))
            module->setPreviewActionCallBack([this](bool) { ++previewCalls; });
        // The frame rows start with the frame open.
        frameWasOpen = std::string(row.name) == "btn_Restart" || std::string(row.name) == "btn_close";
        // showPhotoFrame() is called through the concrete type, so both casts are tried and the
        // one that fits opens the frame.
        if (frameWasOpen) {
            if (auto* module = dynamic_cast<UIButtonLayer*>(hud)) module->showPhotoFrame();
            if (auto* twin = dynamic_cast<CommonUILayer*>(hud)) twin->showPhotoFrame();
        }
        // played() hands over the sounds since its last call and empties the list. Dropping them
        // here keeps anything heard during set-up out of the row's sounds.
        played();
        // Without this, the "more" line logged by the row for the empty name would turn up in the
        // effects of the rows after it.
        engine::log::clearCaptured();
        hud->onButtonClick(button(row.name), Phase::ENDED);
        EXPECT_EQ(played(), row.sounds);
        EXPECT_EQ(effects(hud), row.effects);
        // The delegate follows the layer's own handling: home has been entered when it runs.
        const bool home = row.effects.find("home") != std::string::npos;
        // The figure after the @ tells whether home was entered first: btn_home gives "btn_home@1"
        // on the HUD but "btn_home@3" on the twin, which leaves the navigation to the scene.
        EXPECT_EQ(delegated, std::vector<std::string>{std::string(row.name) + "@" + (home ? "1" : "3")});

        // From here on the state that outlives the layer is put back. If the scene type stayed at
        // HOME, for instance, the row after btn_home would report "home" as well.
        delegated.clear();
        previewCalls = 0;
        PopDialog::clearDialog();
        freshScene();
        // effects() only asks whether this pointer is null, so a value left in it would add
        // "store" to the later rows.
        ShopLayer::m_pShopLayer = nullptr;
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAKEUP);
    }
}

// Covers the check box and the back key, which go through their own callbacks and not through
// onButtonClick().
TEST_F(HudDispatchTest, TheFoldPlaysItsTimelinesAndTheBackKeyIsTakenOnlyWhileTheFrameIsOpen) {
    for (Kind kind : {Kind::Hud, Kind::Twin}) {
        SCOPED_TRACE(int(kind));
        StudioLayer* hud = make(kind);
        // A static_cast passes null through, so the ASSERT below still catches a layout without
        // the node.
        auto* fold = static_cast<engine::ui::CheckBox*>(hud->getRootNode()->seekByName("fold"));
        ASSERT_NE(fold, nullptr);
        hud->onCheckBoxClick(fold, engine::ui::CheckBox::EventType::SELECTED);
        EXPECT_EQ(played(), std::vector<std::string>{"sounds/ui/bt_folder.mp3"});
        // No time is stepped between the click and this check, so the click itself has put the
        // timeline on frame 30; unfolding puts it on 40 in the same way.
        EXPECT_EQ(hud->getActionTimeLine()->getCurrentFrame(), 30) << "btn_fold_open";
        hud->onCheckBoxClick(fold, engine::ui::CheckBox::EventType::UNSELECTED);
        // One sound again and not two, because the check above emptied the list.
        EXPECT_EQ(played(), std::vector<std::string>{"sounds/ui/bt_folder.mp3"});
        EXPECT_EQ(hud->getActionTimeLine()->getCurrentFrame(), 40) << "btn_fold_unfold";
        EXPECT_TRUE(delegated.empty()) << "check boxes reach no delegate";

        // With no frame open the key is not taken, and false leaves it to whoever handles it next.
        EXPECT_FALSE(hud->onBackKeyDown());
        if (auto* module = dynamic_cast<UIButtonLayer*>(hud)) module->showPhotoFrame();
        if (auto* twin = dynamic_cast<CommonUILayer*>(hud)) twin->showPhotoFrame();
        EXPECT_TRUE(hud->onBackKeyDown()) << "swallowed while the frame is open";
        EXPECT_NE(frameLayer(hud), nullptr) << "and nothing else happens";
        hud->removeFromParent();
    }
    // Without a timeline the fold does nothing at all.
    UIButtonLayer* bare = makeHud(true, "res/notimeline.csb");
    bare->onCheckBoxClick(bare->getRootNode()->seekByName("fold"), engine::ui::CheckBox::EventType::SELECTED);
    EXPECT_TRUE(played().empty());
}

// The three widgets are in the layout, yet the layer hides and disables them. The dispatch rows
// for btn_shop and btn_forparrents still work because they call onButtonClick() directly, without
// a touch.
TEST_F(HudDispatchTest, TheSwitchedOffWidgetsStayOffAndAMissingLayoutStillGivesALayer) {
    UIButtonLayer* hud = makeHud(true);
    for (const char* name : {"btn_music", "btn_forparrents", "btn_shop"}) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(hud->getRootNode()->seekByName(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_FALSE(widget->isVisible()) << name;
        EXPECT_FALSE(widget->isEnabled()) << name;
    }
    // A layout that can't be loaded costs the root node but not the layer, so callers get an
    // object whose getRootNode() and getPhotosButton() may be null.
    UIButtonLayer* missing = UIButtonLayer::create("res/none.csb", true);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getRootNode(), nullptr);
    EXPECT_EQ(missing->getPhotosButton(), nullptr) << "no preview button without a layout";
    // These three calls have no expectation of their own: they must simply return although there
    // is no root node, timeline or photos button to work on.
    missing->playUIAction("btn_in", false);
    missing->showPreview();
    missing->hidePreview();
    CommonUILayer* twin = CommonUILayer::create("res/none.csb");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getPhotosButton(), nullptr);
}

TEST_F(HudDispatchTest, TheHelpersActOnTheFirstNodeOfTheirName) {
    UIButtonLayer* hud = makeHud(true);
    engine::Node* root = hud->getRootNode();
    hud->setButtonVisable("btn_map", false);
    EXPECT_FALSE(root->seekByName("btn_map")->isVisible());
    hud->setButtonVisable("btn_missing", false);  // skipped
    hud->playUIAction("btn_home", engine::MoveBy::create(1.f, Vec2(10, 0)));
    // Counted before any frame is stepped: the action is attached at once, not on the next update.
    EXPECT_EQ(root->seekByName("btn_home")->getNumberOfRunningActions(), 1);
    hud->stopUIAction("btn_home");
    EXPECT_EQ(root->seekByName("btn_home")->getNumberOfRunningActions(), 0);
    // As with setButtonVisable() above, an unknown name is passed over; the test only needs the
    // call to return.
    hud->playUIAction("btn_missing", engine::MoveBy::create(1.f, Vec2(10, 0)));
    // The wiggle of the empty-named button: 10, -10, 0 degrees, twice in 2 s.
    hud->playRewardBtnAnimate();
    // An empty name is looked for by hand among the root's direct children. The loop doesn't stop
    // at a match, so it counts on the layout having a single nameless child.
    engine::Node* more = nullptr;
    for (engine::Node* child : root->getChildren())
        if (child->getName().empty()) more = child;
    ASSERT_NE(more, nullptr);
    // The samples fall at 0.3, 0.8 and 2.1 s in total. The last lies past the 2 s end, so the
    // angle must be back at 0 and the action gone.
    seconds(0.3);
    EXPECT_NEAR(more->getRotation(), 10.f, 0.5f);
    seconds(0.5);
    EXPECT_NEAR(more->getRotation(), -10.f, 0.5f);
    seconds(1.3);
    EXPECT_NEAR(more->getRotation(), 0.f, 0.5f);
    EXPECT_EQ(more->getNumberOfRunningActions(), 0);
    // The logo is held while set.
    engine::RefPtr<engine::Sprite> logo(engine::Sprite::create("box.png"));
    // Taken while the test's own RefPtr already holds the sprite, so the +1 below is the layer's
    // reference alone.
    const int held = logo->getReferenceCount();
    hud->setLogo(logo.get());
    EXPECT_EQ(logo->getReferenceCount(), held + 1);
    hud->setLogo(nullptr);
    EXPECT_EQ(logo->getReferenceCount(), held);
}

// --- preview ----------------------------------------------------------------------------

class HudPreviewTest : public HudFixture {};

// Follows a full round: showPreview() turns btn_map into btn_pre and btn_done into btn_next once
// btn_out has ended, and hidePreview() turns them back. The names matter because onButtonClick()
// chooses its action by name.
TEST_F(HudPreviewTest, PreviewSwapsTheButtonsAtTheEndOfBtnOutAndBack) {
    UIButtonLayer* hud = makeHud(true);
    std::vector<bool> calls;
    hud->setPreviewActionCallBack([&](bool on) { calls.push_back(on); });
    engine::Node* root = hud->getRootNode();
    // Looks the button up anew each time, since the names change during the test; a name not in
    // use at the moment gives null.
    auto name = [&](const char* n) { return dynamic_cast<engine::ui::Button*>(root->seekByName(n)); };
    ASSERT_NE(name("btn_done"), nullptr) << "the next button is the done button at set-up";
    EXPECT_EQ(name("btn_next"), nullptr);
    EXPECT_EQ(name("btn_done")->getNormalFile(), UIButtonLayer::kDoneImage);
    engine::ui::Button* photos = hud->getPhotosButton();
    ASSERT_NE(photos, nullptr);
    EXPECT_FALSE(photos->isVisible());
    EXPECT_EQ(photos->getPosition(), Vec2(320, -100));

    hud->showPreview();
    // The callback runs inside showPreview() itself, before any time has passed and before the
    // buttons swap.
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_NE(name("btn_done"), nullptr) << "nothing swaps before btn_out ends";
    seconds(0.5);
    ASSERT_NE(name("btn_pre"), nullptr);
    EXPECT_EQ(name("btn_pre")->getNormalFile(), UIButtonLayer::kBackImage);
    ASSERT_NE(name("btn_next"), nullptr);
    EXPECT_EQ(name("btn_next")->getNormalFile(), UIButtonLayer::kNextImage);
    EXPECT_EQ(name("btn_map"), nullptr);
    EXPECT_TRUE(photos->isVisible());
    EXPECT_EQ(photos->getPosition(), Vec2(320, 100));

    // The test plants this node in the background layer to show that leaving preview removes a
    // child of that name.
    auto* banner = engine::Node::create();
    banner->setName("remove_banner");
    hud->addToBgLayer(banner);
    hud->hidePreview();
    seconds(0.5);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    ASSERT_NE(name("btn_map"), nullptr);
    EXPECT_EQ(name("btn_map")->getNormalFile(), UIButtonLayer::kMapImage);
    ASSERT_NE(name("btn_done"), nullptr);
    EXPECT_EQ(photos->getPosition(), Vec2(320, -100));
    EXPECT_EQ(hud->getBgLayer()->getChildByName("remove_banner"), nullptr);
}

// Without a timeline there is no end of btn_out to hang the swap on, so the buttons keep their
// names and the photos button stays hidden.
TEST_F(HudPreviewTest, WithoutATimelinePreviewOnlyCallsBackAndMovesThePhotosButton) {
    UIButtonLayer* hud = makeHud(true, "res/notimeline.csb");
    std::vector<bool> calls;
    hud->setPreviewActionCallBack([&](bool on) { calls.push_back(on); });
    hud->showPreview();
    seconds(0.5);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_NE(hud->getRootNode()->seekByName("btn_done"), nullptr) << "no swap";
    EXPECT_FALSE(hud->getPhotosButton()->isVisible());
    hud->hidePreview();
    seconds(0.5);
    // Still a single entry: hidePreview() makes no call with false here, so code that reacts to
    // true can't count on a matching false.
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(hud->getPhotosButton()->getPosition(), Vec2(320, -100));
}

TEST_F(HudPreviewTest, TheTwinsPhotosButtonSlidesBetweenTwoFixedPlaces) {
    CommonUILayer* hud = makeTwin();
    engine::ui::Button* photos = hud->getPhotosButton();
    ASSERT_NE(photos, nullptr) << "the twin always has one";
    // The hidden place depends on the picture, exactly one button height below zero, while the
    // shown place is fixed at y 100.
    const float h = photos->getContentSize().height;
    EXPECT_EQ(photos->getPosition(), Vec2(320, -h));
    EXPECT_NE(hud->getRootNode()->seekByName("btn_next"), nullptr) << "keeps its name";
    EXPECT_EQ(static_cast<engine::ui::Button*>(hud->getRootNode()->seekByName("btn_next"))->getNormalFile(),
              CommonUILayer::kNextImage);
    // Shown twice, the second time half-way up; then hidden twice: the places do not drift.
    hud->showPreview();
    // Stops the slide part-way. If the move were relative, a button of height 80 travelling 180
    // and restarted at y 10 would end at 190 instead of 100.
    seconds(0.15);
    hud->showPreview();
    seconds(0.5);
    EXPECT_EQ(photos->getPosition(), Vec2(320, 100));
    EXPECT_TRUE(photos->isVisible());
    hud->hidePreview();
    seconds(0.1);
    hud->hidePreview();
    seconds(0.5);
    EXPECT_EQ(photos->getPosition(), Vec2(320, -h));
    EXPECT_FALSE(photos->isVisible());
    // A last show after the doubled calls proves that neither the position nor the visibility got
    // stuck.
    hud->showPreview();
    seconds(0.5);
    EXPECT_EQ(photos->getPosition(), Vec2(320, 100));
}

// The burst has to remove itself, as nothing in the test does; otherwise each press of btn_done
// would leave one more node in the UI layer.
TEST_F(HudPreviewTest, EachFinishBurstGoesWhenItHasPlayed) {
    UIButtonLayer* hud = makeHud(true);
    auto* done = hud->getRootNode()->seekByName("btn_done");
    ASSERT_NE(done, nullptr);
    hud->onButtonClick(done, Phase::ENDED);
    ASSERT_NE(hud->getUILayer()->getChildByName("finish_burst"), nullptr);
    seconds(2);
    EXPECT_EQ(hud->getUILayer()->getChildByName("finish_burst"), nullptr);
}

}  // namespace
