// The loading page's own layout and the router's asking dialogs: when the page's animations
// play on the clock of a scene change, and what each answer of a dialog does.
#include "LoadingLayer.h"
#include "PopDialog.h"
#include "RigResolution.h"
#include "RouterFixture.h"
#include "StudioLayer.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"

namespace {

using Type = SceneEnter::SceneType;
using Phase = engine::ui::Widget::TouchEventType;

// 60 frames a second: the entry takes 0.5 s.
const char* kLoadingLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "loading_root", "size": [640, 960]},
  "timeline": {"frameRate": 60, "duration": 150,
    "animations": [{"name": "loading_in", "start": 0, "end": 30}, {"name": "standby", "start": 31, "end": 150}],
    "tracks": []}
})";

// The panel's centre is (320, 480); the asking dialogs play "exit".
const char* kDialogLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "dialog", "size": [640, 960], "children": [
    {"kind": "Layout", "name": "rate_abs", "position": [220, 430], "size": [200, 100], "children": [
      {"kind": "Button", "name": "btn_rateit", "position": [40, 50], "size": [40, 40]},
      {"kind": "Button", "name": "btn_rateit_0", "position": [100, 50], "size": [40, 40]},
      {"kind": "Button", "name": "btn_cloes", "position": [160, 50], "size": [40, 40]}]}]},
  "timeline": {"duration": 20, "animations": [{"name": "exit", "start": 0, "end": 20}], "tracks": []}
})";

// Adds the two layouts above to the fixture's asset tree, so that the router's loading page and
// dialogs are built from known nodes and frame numbers, and gives the tests a way to press a
// dialog's buttons.
class LoadingPageTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        assets.write(LoadingLayer::kLayoutPath, kLoadingLayout);
        assets.write(SceneEnter::kDialogLayout, kDialogLayout);
    }
    // The open dialog is held in a static pointer that would outlive the test, and an open dialog
    // makes the next question be dropped. It is cleared first, while the director still has the
    // scene it hangs on.
    void TearDown() override {
        PopDialog::clearDialog();
        RouterFixture::TearDown();
    }
    // Calls the dialog's own handler with the ENDED phase, so no touch position or hit test is
    // involved. A failed ASSERT here returns from this helper only; the calling test goes on.
    void press(const char* name) {
        PopDialog* dialog = PopDialog::m_pPopDialog;
        ASSERT_NE(dialog, nullptr);
        auto* button = dialog->findViewByName<engine::ui::Button>(dialog->getRootNode(), name);
        ASSERT_NE(button, nullptr) << name;
        dialog->onButtonClick(button, Phase::ENDED);
    }
};

}  // namespace

TEST_F(LoadingPageTest, LayoutComesInAfterTheFadeThenWaitsInALoop) {
    router->enterScene(Type::STAGE, ADS_TYPE_FULLSCREEN);
    auto* page = dynamic_cast<LoadingLayer*>(LoadingLayerBase::_adInstance);
    ASSERT_NE(page, nullptr);

    // Times must ascend, because the clock only moves forward. Each check lands on the first 1/64
    // s frame at or after its time: 0.98 becomes 63/64 = 0.984, still inside the fade, and 2.9
    // becomes 2.906, just before the page leaves at 3.0. The standby's 119 frames last about 1.98
    // s from 1.5, so its first pass is still running then and the looping flag is what shows the
    // loop.
    struct Check {
        double at;
        bool visible;
        int start, end;
        bool looping;
    } const checks[] = {
        // Hidden through the 1 s fade into the loading scene.
        {0.5, false, 0, 0, false},
        {0.98, false, 0, 0, false},
        // Then the entry once (0.5 s), then the standby in a loop.
        {1.1, true, 0, 30, false},
        {1.45, true, 0, 30, false},
        {1.6, true, 31, 150, true},
        {2.9, true, 31, 150, true},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        runUntil(c.at);
        StudioLayer* layout = page->getLayout();
        ASSERT_NE(layout, nullptr);
        ASSERT_NE(layout->getRootNode(), nullptr);
        EXPECT_EQ(layout->getRootNode()->getName(), "loading_root");
        // The layout is loaded and attached to the page even while hidden; only its visibility and
        // playback wait for the fade.
        EXPECT_EQ(layout->getParent(), page);
        EXPECT_EQ(layout->isVisible(), c.visible);
        engine::editor::ActionTimeline* timeline = layout->getActionTimeLine();
        ASSERT_NE(timeline, nullptr);
        // In the hidden rows the frame numbers are fillers and are not compared.
        if (!c.visible) {
            EXPECT_FALSE(timeline->isPlaying());
            continue;
        }
        EXPECT_TRUE(timeline->isPlaying());
        EXPECT_EQ(timeline->getStartFrame(), c.start);
        EXPECT_EQ(timeline->getEndFrame(), c.end);
        EXPECT_EQ(timeline->isLooping(), c.looping);
    }
    // Leaving takes the layout off the page, which outlives its scene.
    ASSERT_TRUE(runUntilRunning(nameOf(Type::STAGE)));
    EXPECT_EQ(page->getLayout(), nullptr);
    EXPECT_EQ(page->getParent(), nullptr);
}

TEST_F(LoadingPageTest, PageWithoutItsLayoutStillLeavesOnTime) {
    // SetUp has just written this file, so it has to go before enterScene creates the page.
    std::remove((assets.dir + "/" + LoadingLayer::kLayoutPath).c_str());
    router->enterScene(Type::STAGE, ADS_TYPE_FULLSCREEN);
    auto* page = dynamic_cast<LoadingLayer*>(LoadingLayerBase::_adInstance);
    ASSERT_NE(page, nullptr);
    runUntil(1.5);
    ASSERT_NE(page->getLayout(), nullptr);
    // A missing file still gives a layout object, but one without a timeline, so code that plays
    // animations has to check for null.
    EXPECT_EQ(page->getLayout()->getActionTimeLine(), nullptr);
    // The limit counts from the present clock: 1.5 + 3 = 4.5 s. The target is made at 3.0 and its
    // 1 s fade ends at about 4.0.
    ASSERT_TRUE(runUntilRunning(nameOf(Type::STAGE), 3));
    EXPECT_NEAR(made.back().at, 3.0, 1e-6);
}

TEST_F(LoadingPageTest, ChangeClearsAnOpenDialogWithoutItsCallbacks) {
    std::vector<std::string> calls;
    PopDialog::showInNode(
        start, "exit", [&] { calls.push_back("yes"); }, nullptr, [&] { calls.push_back("no"); },
        SceneEnter::kDialogLayout);
    ASSERT_NE(PopDialog::m_pPopDialog, nullptr);
    press(PopDialog::kYesButton);  // closing: the shrink has begun
    router->enterScene(Type::MAKEUP, ADS_TYPE_FULLSCREEN);
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_TRUE(start->getChildren().empty());
    // Nothing answers this scene's textures, so the page stays until the 30 s cap. That is far
    // longer than the shrink takes, so a pending "yes" callback would have run by now.
    ASSERT_TRUE(runUntilRunning(nameOf(Type::MAKEUP)));
    EXPECT_TRUE(calls.empty());

    // A change that is refused leaves the dialog alone.
    PopDialog::showInNode(director->getRunningScene(), "exit", nullptr, nullptr, nullptr, SceneEnter::kDialogLayout);
    router->enterScene(Type::STORE, ADS_TYPE_FULLSCREEN);
    EXPECT_NE(PopDialog::m_pPopDialog, nullptr);
}

TEST_F(LoadingPageTest, AskingDialogsActOnlyOnYes) {
    enum class Op { Enter, Exit };
    enum class Outcome { Entered, Ended, Stayed };
    struct Case {
        const char* name;
        Op op;
        const char* button;
        Outcome outcome;
    } const cases[] = {
        {"enter, yes", Op::Enter, PopDialog::kYesButton, Outcome::Entered},
        {"enter, no", Op::Enter, PopDialog::kNoButton, Outcome::Stayed},
        {"enter, close", Op::Enter, PopDialog::kCloseButton, Outcome::Stayed},
        {"exit, yes", Op::Exit, PopDialog::kYesButton, Outcome::Ended},
        {"exit, no", Op::Exit, PopDialog::kNoButton, Outcome::Stayed},
        {"exit, close", Op::Exit, PopDialog::kCloseButton, Outcome::Stayed},
    };
    // The framework runs SetUp before the first case and TearDown after the last, so the loop does
    // both only between cases. TearDown leaves made and requests filled, and the checks for an
    // empty made below rely on clearing them.
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            made.clear();
            requests.clear();
            SetUp();
        }
        first = false;
        // A 100 x 60 button whose centre is at (150, 230).
        engine::Node* anchor = engine::Node::create();
        anchor->setContentSize(engine::Size(100, 60));
        anchor->setPosition(100, 200);
        start->addChild(anchor);

        if (c.op == Op::Enter) router->dialogEnterScene(Type::DRESSUP, anchor, ADS_TYPE_FULLSCREEN);
        else router->dialogExit(anchor);
        PopDialog* dialog = PopDialog::m_pPopDialog;
        ASSERT_NE(dialog, nullptr);
        // The dialog hangs on the scene, not on the anchor it was given.
        EXPECT_EQ(dialog->getParent(), start);
        // Only quitting shrinks towards the node it was given.
        const engine::Vec2 shrink =
            c.op == Op::Exit ? engine::Vec2(150, 230) : rigFramework::CFVec2(320, 480, false, false);
        // Quitting aims at the anchor's centre, (100 + 100/2, 200 + 60/2) = (150, 230). Entering
        // aims at the panel's centre, (220 + 200/2, 430 + 100/2) = (320, 480), although it was
        // given the same anchor.
        EXPECT_EQ(dialog->getShrinkPoint(), shrink);
        ASSERT_NE(dialog->getActionTimeLine(), nullptr);
        EXPECT_TRUE(dialog->getActionTimeLine()->isPlaying());
        EXPECT_EQ(dialog->getActionTimeLine()->getEndFrame(), 20);
        // A second question while one is open is dropped.
        router->dialogExit(nullptr);
        // The same pointer shows that the first dialog was neither replaced nor closed.
        EXPECT_EQ(PopDialog::m_pPopDialog, dialog);

        runUntil(clock.steadySeconds() + 0.5);
        press(c.button);
        // Nothing is decided until the panel has shrunk away.
        runUntil(clock.steadySeconds() + 0.4);
        // These checks at 0.4 s and the one at 0.6 s after the press bracket the end of the
        // shrink; changing its duration means moving both waits.
        EXPECT_TRUE(made.empty());
        EXPECT_FALSE(director->isEnded());
        EXPECT_EQ(router->getCounter(), 0);
        runUntil(clock.steadySeconds() + 0.2);
        EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);

        switch (c.outcome) {
            case Outcome::Entered:
                // The counter rises as soon as the change is accepted, well before the target
                // scene is made.
                EXPECT_EQ(router->getCounter(), 1);
                EXPECT_TRUE(runUntilRunning(nameOf(Type::DRESSUP)));
                break;
            case Outcome::Ended:
                // One more frame lets the director act on the request to end before it is asked.
                frame();
                EXPECT_TRUE(director->isEnded());
                break;
            case Outcome::Stayed:
                // Five seconds is ample for a change begun by mistake to replace the start scene
                // with the loading page, which takes a 1 s fade.
                runUntil(clock.steadySeconds() + 5);
                EXPECT_FALSE(director->isEnded());
                EXPECT_EQ(director->getRunningScene(), start);
                EXPECT_TRUE(made.empty());
                break;
        }
    }
}
