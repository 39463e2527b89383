// The toggle strip: one clicked toggle at a time, the selection callback, disabled toggles,
// placement in a row or a column, and removal.
#include <gtest/gtest.h>

#include "../../engine/renderer/GLTestSupport.h"
#include "TapControlView.h"
#include "TapToggle.h"
#include "engine/events/TouchInput.h"
#include "engine/ui/Button.h"

using engine::Vec2;

namespace {

class TapControlViewTest : public enginetest::SceneTest {
protected:
    // The strip starts empty, so each test decides which toggles go in and which one is selected.
    // The callback looks up the toggles array only when it runs, so it can be set before the array
    // is filled.
    void SetUp() override {
        SetUpView(256, 128);
        for (const char* name : {"n.png", "c.png", "d.png"})
            writePng(name, 40, 20, std::vector<engine::Color4B>(800, engine::Color4B(255, 255, 255, 255)));
        scene = runScene();
        strip = TapControlView::create(TapControlView::ROW);
        strip->setPosition(10, 10);
        strip->setSelectionCallback([this](TapToggle* t) { chosen.push_back(indexOf(t)); });
        scene->addChild(strip);
        for (int i = 0; i < 3; ++i) {
            toggles[i] = TapToggle::create("n.png", "c.png", "d.png");
            toggles[i]->setName("t" + std::to_string(i + 1));
        }
    }
    // Positions count from 1, which leaves 0 for a toggle that is not one of the three.
    int indexOf(TapToggle* t) const {
        for (int i = 0; i < 3; ++i)
            if (toggles[i] == t) return i + 1;
        return 0;
    }
    // N normal, C clicked, per toggle, from the picture its button shows.
    std::string states() const {
        // A clicked toggle shows its clicked picture as the button's normal one, so the file name
        // gives the state away, for a disabled toggle too.
        std::string s;
        for (TapToggle* t : toggles) s += t->getButton()->getNormalFile() == "c.png" ? 'C' : 'N';
        return s;
    }
    // A tap on the middle of toggle i (1-based) as the strip placed it.
    void tap(int i) {
        // The strip places its toggles during a frame, so one is stepped before the position is
        // read. (20, 10) is the middle of a 40 x 20 picture.
        frame();
        const Vec2 at = toggles[i - 1]->convertToWorldSpace(Vec2(20, 10));
        input.touchBegan(1, at);
        input.touchEnded(1, at);
        frame();
    }
    // selected counts from 1, and 0 selects none. A toggle appended as selected is reported to the
    // callback like a click, so appendAll(2) leaves {2} in chosen.
    void appendAll(int selected) {
        for (int i = 0; i < 3; ++i) strip->appendTapToggle(toggles[i], i + 1 == selected);
    }

    engine::Scene* scene = nullptr;
    TapControlView* strip = nullptr;
    TapToggle* toggles[3] = {};
    std::vector<int> chosen;
    engine::TouchInput input;
};

}  // namespace

TEST_F(TapControlViewTest, ClickingMakesOneToggleTheChoice) {
    // Each expected list starts with the 2 from appendAll(2): taps 3, 1, 2 give {2, 3, 1, 2}. A
    // disabled toggle is also left out when the others are unclicked, so "CCN" shows two clicked
    // at once.
    const struct {
        const char* name;
        int disabled;  // 0 for none
        std::vector<int> taps;
        std::string states;
        std::vector<int> chosen;
    } cases[] = {
        {"appended with the second selected", 0, {}, "NCN", {2}},
        {"then the first clicked", 0, {1}, "CNN", {2, 1}},
        {"the clicked one again: nothing", 0, {2, 2}, "NCN", {2}},
        {"through all three", 0, {3, 1, 2}, "NCN", {2, 3, 1, 2}},
        {"a disabled toggle keeps its state and hears nothing", 3, {1, 3}, "CNN", {2, 1}},
        {"a disabled selected toggle stays clicked", 2, {1}, "CCN", {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp and TearDown once per test, so each case renews the scene
        // by hand. The pair stays balanced: this ends the previous set-up, and the framework tears
        // down the last.
        TearDown();
        chosen.clear();
        SetUp();
        appendAll(2);
        if (c.disabled) toggles[c.disabled - 1]->setDisabledBtn();
        for (int i : c.taps) tap(i);
        EXPECT_EQ(states(), c.states);
        EXPECT_EQ(chosen, c.chosen);
        if (c.disabled) {
            EXPECT_TRUE(toggles[c.disabled - 1]->getIsDisabled());
            EXPECT_FALSE(toggles[c.disabled - 1]->getButton()->isEnabled());
        }
    }
}

TEST_F(TapControlViewTest, AppendingTwiceKeepsOneEntry) {
    strip->appendTapToggle(toggles[0], false);
    strip->appendTapToggle(toggles[0], true);
    EXPECT_EQ(strip->getToggles().size(), 1u);
    EXPECT_EQ(strip->getChildrenCount(), 1u);
    // The second append is ignored as a whole, its selected flag included: no click state and no
    // callback.
    EXPECT_EQ(states()[0], 'N');
    EXPECT_TRUE(chosen.empty());
}

TEST_F(TapControlViewTest, RowAndColumnPlacement) {
    appendAll(0);
    for (TapToggle* t : toggles) t->setContentSize(engine::Size(40.6f, 20.4f));
    strip->setAnchorPoint(Vec2(0.5f, 0.5f));  // no effect
    frame();
    EXPECT_EQ(toggles[0]->getPosition(), Vec2(0, 0));
    // The fraction is dropped at each step and not only at the end: 40.6 becomes 40, and the third
    // toggle stands at 80, not at 81.
    EXPECT_EQ(toggles[1]->getPosition(), Vec2(40, 0));  // whole points
    EXPECT_EQ(toggles[2]->getPosition(), Vec2(80, 0));
    EXPECT_EQ(toggles[1]->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(strip->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(strip->getContentSize(), engine::Size(100, 100));

    TapControlView* column = TapControlView::create(TapControlView::COLUMN);
    scene->addChild(column);
    // The loop goes over the test's own array because the strip's list shrinks with each toggle
    // that moves to the column.
    for (TapToggle* t : toggles) column->appendTapToggle(t, false);  // moves them over
    EXPECT_TRUE(strip->getToggles().empty());
    for (TapToggle* t : toggles) t->setContentSize(engine::Size(40.6f, 20.4f));
    frame();
    // In a column each toggle hangs by its top right corner at minus its own width, with the
    // fraction kept. Downwards whole points count again: 20.4 gives steps of 20.
    EXPECT_EQ(toggles[0]->getPosition(), Vec2(-40.6f, 0));
    EXPECT_EQ(toggles[1]->getPosition(), Vec2(-40.6f, -20));
    EXPECT_EQ(toggles[2]->getPosition(), Vec2(-40.6f, -40));
    EXPECT_EQ(toggles[2]->getAnchorPoint(), Vec2(1, 1));
}

TEST_F(TapControlViewTest, BothRemovalsTakeTheToggleOffAndForgetTheStrip) {
    appendAll(1);
    // These references keep the two toggles alive once the strip lets go of them, so they can be
    // examined and used again.
    engine::RefPtr<TapToggle> first(toggles[0]), second(toggles[1]);
    strip->removeTapToggle(toggles[0]);
    strip->removeTapToggle("t2");
    strip->removeTapToggle("nobody");
    strip->removeTapToggle(toggles[0]);  // not in the list any more: nothing
    EXPECT_EQ(strip->getToggles().size(), 1u);
    EXPECT_EQ(strip->getChildrenCount(), 1u);
    for (TapToggle* t : {first.get(), second.get()}) {
        EXPECT_EQ(t->getParent(), nullptr);
        EXPECT_EQ(t->getStrip(), nullptr);
    }
    // Clicked somewhere else, a removed toggle does not reach its old strip.
    scene->addChild(second);
    second->setPosition(150, 60);
    chosen.clear();
    // tap() asks the toggle for its world position, so it also works outside the strip. The toggle
    // still turns clicked by itself; only the report to the strip is gone.
    tap(2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(second->isClicked());
}
