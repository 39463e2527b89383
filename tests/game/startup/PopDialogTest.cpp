/*
 * Opens the pop-up dialog over a screen, presses its buttons through the director's touch input
 * and checks what is left afterwards. PopDialog::m_pPopDialog points to the one open dialog and is
 * shared by all tests, so it must be null again before another can open. A dialog pops in within
 * 18 frames; closing shrinks it for 30 frames, then the chosen callback runs and the dialog leaves
 * its parent. Clearing it, or losing the parent, ends it without a callback. The tests record
 * callbacks as strings in calls, whose order and number they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFLayer.h"
#include "KeypadDispatchCenter.h"
#include "PopDialog.h"
#include "QVAudioUtil.h"
#include "StartupFixture.h"
#include "engine/2d/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Scene.h"
#include "engine/events/TouchInput.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// The panel is 200 x 100 with its bottom-left corner at (220, 430): centre (320, 480).
const char* kDialog = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "dialog", "size": [640, 960], "children": [
    {"kind": "Layout", "name": "rate_abs", "position": [220, 430], "size": [200, 100], "children": [
      {"kind": "Button", "name": "btn_rateit", "position": [40, 50], "size": [40, 40]},
      {"kind": "Button", "name": "btn_rateit_0", "position": [100, 50], "size": [40, 40]},
      {"kind": "Button", "name": "btn_cloes", "position": [160, 50], "size": [40, 40]},
      {"kind": "Button", "name": "btn_other", "position": [100, 90], "size": [20, 10]}]}]},
  "timeline": {"duration": 20, "animations": [{"name": "rateus_in", "start": 0, "end": 20}], "tracks": []}
})";
// The root is there but has no rate_abs node, the panel a dialog cannot do without.
const char* kNoPanel = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "empty"}})";

class Screen : public CFLayer {
public:
    static Screen* create() {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        return s;
    }
};

class PopDialogTest : public StartupFixture {
protected:
    void SetUp() override {
        // A frame of the design size together with a zero offset makes design and world
        // coordinates equal, so the positions in the layout can be used directly as touch points.
        SetUpView(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        writeText("res/dialog.csb", kDialog);
        writeText("res/nopanel.csb", kNoPanel);
        writeText("sounds/ui/bt_common.mp3", "sound");
        QVAudioUtil::destroyInstance();
        scene = runScene();
        screen = Screen::create();
        scene->addChild(screen);
    }
    void TearDown() override {
        // The open dialog is shared and its callbacks point to this fixture, so it goes before the
        // fixture is taken down.
        PopDialog::clearDialog();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // The callbacks only leave a word in calls: "yes" for the first one and "no" for the other. A
    // null anchor makes the dialog shrink into the centre of the design.
    void open(engine::Node* parent, engine::Node* anchor = nullptr, const std::string& layout = "res/dialog.csb") {
        PopDialog::showInNode(
            parent, "rateus_in", [this] { calls.push_back("yes"); }, anchor, [this] { calls.push_back("no"); },
            layout);
    }
    // Looked up anew each time, since the dialog may have closed in between; with none open the
    // result is null.
    engine::ui::Button* button(const char* name) {
        PopDialog* d = PopDialog::m_pPopDialog;
        return d ? d->findViewByName<engine::ui::Button>(d->getRootNode(), name) : nullptr;
    }
    // Presses and releases at the button's anchor point in world space, so the press takes the
    // same way through the touch input as a finger would. A missing button ends only this helper,
    // and the test goes on with a recorded failure.
    void tap(const char* name) {
        engine::ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        const Vec2 at = b->convertToWorldSpaceAR(Vec2::ZERO);
        engine::Director::getInstance()->getTouchInput()->touchBegan(1, at);
        engine::Director::getInstance()->getTouchInput()->touchEnded(1, at);
    }
    // The backend keeps adding to its list during a test, so callers compare with a count taken
    // earlier.
    int clickSounds() {
        int n = 0;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            n += c.kind == engine::AudioCallKind::PlayEffect && c.path == PopDialog::kClickSound;
        return n;
    }

    engine::Scene* scene = nullptr;
    Screen* screen = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(PopDialogTest, OneDialogPopsInOverItsParent) {
    open(screen);
    PopDialog* dialog = PopDialog::m_pPopDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), screen);
    EXPECT_EQ(dialog->getLocalZOrder(), PopDialog::kZOrder);
    // The panel grows about its centre, which stays where the layout drew it.
    engine::Node* panel = dialog->getContentNode();
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->convertToWorldSpaceAR(Vec2::ZERO), Vec2(320, 480));
    // The pop-in overshoots: the panel reaches 1.2 after 12 frames, or 0.2 s, and is back at its
    // normal size after 18.
    frames(12);
    EXPECT_NEAR(panel->getScale(), 1.2f, 1e-3);
    frames(6);
    EXPECT_NEAR(panel->getScale(), 1.0f, 1e-3);

    // A second request is dropped with its callbacks.
    PopDialog::showInNode(screen, "rateus_in", [this] { calls.push_back("second"); }, nullptr, nullptr,
                          "res/dialog.csb");
    EXPECT_EQ(PopDialog::m_pPopDialog, dialog);
    tap("btn_rateit");
    // The shrink takes 30 frames, so after 31 the callback has run. The single "yes" shows that
    // the dropped request left nothing behind.
    frames(31);
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
}

TEST_F(PopDialogTest, EachButtonClosesWithItsCallbackAfterTheShrink) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        bool closes;
    } cases[] = {
        {"btn_rateit", {"yes"}, true},
        {"btn_rateit_0", {"no"}, true},
        {"btn_cloes", {"no"}, true},
        {"btn_other", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        // The row before may have left its dialog open, and open() would then be ignored.
        PopDialog::clearDialog();
        open(screen);
        // Waits out the 18 frames of the pop-in, so that the press meets a panel at rest.
        frames(20);
        const int sounds = clickSounds();
        tap(c.button);
        tap(c.button);  // a second press while it shrinks changes nothing
        // Both presses make the sound, even the one during the shrink; only the closing itself is
        // not started twice.
        EXPECT_EQ(clickSounds(), sounds + 2);
        frames(29);
        EXPECT_TRUE(calls.empty());  // only when the shrink has finished
        frames(2);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(PopDialog::m_pPopDialog == nullptr, c.closes);
        EXPECT_EQ(screen->getChildrenCount(), c.closes ? 3u : 4u);  // the three child layers
    }
}

TEST_F(PopDialogTest, ThePanelShrinksIntoTheAnchorOrTheDesignCentreInItsParentsSpace) {
    // The screen is moved: the shrink point is a world point, reached in the panel's parent space.
    screen->setPosition(Vec2(100, 50));
    engine::Node* anchor = engine::Node::create();
    anchor->setContentSize(engine::Size(40, 20));
    anchor->setPosition(Vec2(500, 800));
    scene->addChild(anchor);
    // The anchor's centre is the target: its corner (500, 800) plus half of 40 x 20 gives (520,
    // 810). Without an anchor it is the middle of 640 x 960.
    struct Case {
        engine::Node* anchor;
        Vec2 target;
    } cases[] = {{anchor, {520, 810}}, {nullptr, {320, 480}}};
    for (const Case& c : cases) {
        PopDialog::clearDialog();
        open(screen, c.anchor);
        PopDialog* dialog = PopDialog::m_pPopDialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getShrinkPoint(), c.target);
        frames(20);
        engine::RefPtr<PopDialog> keep(dialog);  // it leaves the screen when the shrink ends
        engine::Node* panel = dialog->getContentNode();
        dialog->dialogClose(false);
        frames(30);
        EXPECT_EQ(dialog->getParent(), nullptr);
        // Where the panel ended, in the space the dialog had on the screen.
        const Vec2 at = panel->getParent()->convertToWorldSpace(panel->getPosition()) + screen->getPosition();
        // The dialog has left the screen by now, so converting the panel's position stops at the
        // dialog. The screen's offset is therefore added by hand: a panel that ended at (420, 760)
        // counts as (520, 810).
        EXPECT_TRUE(at.fuzzyEquals(c.target, 0.01f)) << at.x << "," << at.y;
        EXPECT_NEAR(panel->getScale(), 0.f, 1e-4);
    }
}

TEST_F(PopDialogTest, ClearingOrLosingTheParentEndsTheDialogWithoutCallbacks) {
    open(screen);
    frames(20);
    // The close is under way with "yes" chosen when the dialog is cleared 10 frames later. Waiting
    // 40 more frames goes past the end of the shrink and shows that the callback was dropped with
    // it.
    PopDialog::m_pPopDialog->dialogClose(true);
    frames(10);
    PopDialog::clearDialog();
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 3u);
    frames(40);
    EXPECT_TRUE(calls.empty());

    // The parent goes: the dialog is no longer open, and a new one can be.
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    open(holder);
    ASSERT_NE(PopDialog::m_pPopDialog, nullptr);
    // Taking out the holder, not the dialog itself, must also reset the shared pointer; if it
    // stayed set, the next open() would be ignored.
    holder->removeFromParent();
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    open(screen);
    EXPECT_NE(PopDialog::m_pPopDialog, nullptr);

    // Likewise when the scene is replaced.
    director->replaceScene(engine::Scene::create());
    // The director changes scenes in the next frame, so the old scene and its dialog are still
    // there until then.
    frame();
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
}

TEST_F(PopDialogTest, TheChosenCallbackMayReenterTheDialogOrLeaveTheScene) {
    // Asking for a dialog from the callback: this one is still open then, so the request is dropped;
    // once it has gone, a new one opens.
    PopDialog::showInNode(
        screen, "rateus_in",
        [this] {
            // The shared pointer is still set while the callback runs, so this request does
            // nothing; "reentered" is noted once and no second dialog follows.
            open(screen);
            calls.push_back("reentered");
        },
        nullptr, nullptr, "res/dialog.csb");
    frames(20);
    tap("btn_rateit");
    frames(31);
    EXPECT_EQ(calls, std::vector<std::string>{"reentered"});
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(screen->getChildrenCount(), 3u);
    open(screen);
    EXPECT_NE(PopDialog::m_pPopDialog, nullptr);

    // The callback changes scene and clears the dialog it runs from.
    PopDialog::clearDialog();
    calls.clear();
    PopDialog::showInNode(
        screen, "rateus_in",
        [this] {
            // The scene change only takes effect in the next frame, so clearDialog() below removes
            // a dialog that is still on the running scene, in the middle of its own callback.
            director->replaceScene(engine::Scene::create());
            PopDialog::clearDialog();
            calls.push_back("left");
        },
        nullptr, nullptr, "res/dialog.csb");
    frames(20);
    tap("btn_rateit");
    // Leaves frames to spare after the 30 of the shrink, so that the scene change requested in the
    // callback has been carried out too.
    frames(33);
    EXPECT_EQ(calls, std::vector<std::string>{"left"});
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
}

TEST_F(PopDialogTest, ALayoutWithoutItsPanelOpensNothing) {
    EXPECT_EQ(PopDialog::create("res/nopanel.csb", nullptr), nullptr);
    EXPECT_EQ(PopDialog::create("", nullptr), nullptr);
    open(screen, nullptr, "res/nopanel.csb");
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    // A failed opening must not leave a half-built dialog on the screen, which still has just its
    // three own layers.
    EXPECT_EQ(screen->getChildrenCount(), 3u);
}

TEST_F(PopDialogTest, TheBackKeyGoesOnToTheScreenBelow) {
    int screenAsked = 0;
    screen->setBackFunc([&] {
        ++screenAsked;
        return true;
    });
    open(screen);
    // The false makes this the release of the key, which is what the screen's back function
    // answers to here.
    engine::EventKeyboard release(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    director->getEventDispatcher()->dispatchEvent(&release);
    EXPECT_EQ(screenAsked, 1);
    // The dialog neither swallows the key nor closes on it: the screen was asked once and the
    // dialog is still open.
    EXPECT_NE(PopDialog::m_pPopDialog, nullptr);
}
