/*
 * Loads a small layout with NodeHelper and checks the size of the root, the timeline callback and
 * the margins of its widgets. The fixture writes the layout to a temporary file before each test,
 * and the tests load it by name. The animation and movement tests then run frames one by one,
 * since their results depend on how much time has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NodeHelper.h"
#include "engine/actions/Action.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "tests/engine/renderer/GLTestSupport.h"

using engine::Vec2;
namespace ui = engine::ui;

namespace {

// A 300 x 200 root holding a 120 x 80 panel; "pulse" runs over 30 frames at 60 a second.
const char* kLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "root", "size": [300, 200], "children": [
    {"kind": "Layout", "name": "panel", "size": [120, 80], "children": [
      {"kind": "Button", "name": "ok", "position": [20, 20], "size": [10, 10]}]}]},
  "timeline": {"frameRate": 60, "duration": 30, "animations": [{"name": "pulse", "start": 0, "end": 30}],
    "tracks": [{"node": "panel", "property": "opacity", "frames": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}
})";

class NodeHelperLayoutTest : public enginetest::SceneTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before a test loads it. Log echo is switched off here and has to be switched on again in
    // TearDown, or later tests would stay quiet.
    void SetUp() override {
        SceneTest::SetUp();
        engine::log::setEcho(false);
        helper = NodeHelper::getInstance();
        scene = runScene();
        std::ofstream(temp.file("screen.csb")) << kLayout;
    }
    void TearDown() override {
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }
    NodeHelper* helper = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(NodeHelperLayoutTest, TheRootTakesTheSizeOfTheNamedChild) {
    EXPECT_EQ(helper->loadCSB("screen.csb", "panel")->getContentSize(), engine::Size(120, 80));
    // A name that is not in the tree is no error: the root simply keeps its own size.
    EXPECT_EQ(helper->loadCSB("screen.csb", "absent")->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(helper->loadCSB("screen.csb")->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(helper->loadCSB("missing.csb"), nullptr);
    EXPECT_EQ(helper->getActionTimeLine("missing.csb", scene), nullptr);
}

TEST_F(NodeHelperLayoutTest, ALoopingAnimationCallsBackAtTheEndOfItsFirstPassOnly) {
    std::vector<std::pair<engine::Node*, engine::editor::ActionTimeline*>> calls;
    engine::Node* root = helper->loadRunCSBAction("screen.csb", "pulse", true,
                                                  [&](engine::Node* r, engine::editor::ActionTimeline* t) {
                                                      calls.push_back({r, t});
                                                  });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);  // the timeline alone
    scene->addChild(root);
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_TRUE(calls.empty());
    // 129 frames in all make four full passes of 30, yet the callback may have run only once.
    for (int i = 0; i < 100; ++i) frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, root);
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_TRUE(calls[0].second->isPlaying());  // still looping
    // The callback is taken off the timeline after its first call, which is what keeps the later
    // passes quiet.
    EXPECT_FALSE(calls[0].second->hasLastFrameCallFunc());

    // A file that cannot be read arms nothing.
    EXPECT_EQ(helper->loadRunCSBAction("missing.csb", "pulse", false, nullptr), nullptr);
}

TEST_F(NodeHelperLayoutTest, MarginsChangeOnlyTheSidesGiven) {
    ui::Button* ok = helper->findViewByName<ui::Button>(helper->loadCSB("screen.csb"), "ok");
    ASSERT_NE(ok, nullptr);
    ok->getLayoutParameter()->setMargin(ui::Margin(1, 2, 3, 4));
    const float keep = NodeHelper::kMarginUnchanged;
    helper->widgetMarginTo(ok, keep, 10, keep, keep);
    EXPECT_EQ(ok->getLayoutParameter()->getMargin(), ui::Margin(1, 10, 3, 4));
    // The offsets are added side by side: 1 + 5 = 6, 10 is kept, 3 - 1 = 2 and 4 + 0.5 = 4.5.
    helper->widgetMarginBy(ok, 5, keep, -1, 0.5f);
    EXPECT_EQ(ok->getLayoutParameter()->getMargin(), ui::Margin(6, 10, 2, 4.5f));
}

// With no duration the move is done inside the call itself, and running the returned action must
// not move the widget again. Otherwise nothing changes until the action runs, and the margins
// follow by the time it ends.
TEST_F(NodeHelperLayoutTest, MovingAWidgetMovesItAndFixesItsMargins) {
    for (float duration : {0.f, 0.5f}) {
        SCOPED_TRACE(duration);
        ui::Button* ok = ui::Button::create();
        scene->addChild(ok);
        ok->setPosition(Vec2(50, 50));
        ok->getLayoutParameter()->setMargin(ui::Margin(10, 10, 10, 10));
        engine::Action* move = helper->widgetMoveBy(ok, duration, Vec2(5, 3));
        ASSERT_NE(move, nullptr);
        // Moving by (5, 3) adds 5 on the left and takes it from the right, and adds 3 at the
        // bottom and takes it from the top.
        const ui::Margin moved(15, 7, 5, 13);
        EXPECT_EQ(ok->getPosition(), duration == 0.f ? Vec2(55, 53) : Vec2(50, 50));
        EXPECT_EQ(ok->getLayoutParameter()->getMargin(), duration == 0.f ? moved : ui::Margin(10, 10, 10, 10));
        ok->runAction(move);
        // 31 frames at 60 a second are just over the 0.5 s the longer move needs.
        for (int i = 0; i < 31; ++i) frame();
        EXPECT_TRUE(ok->getPosition().fuzzyEquals(Vec2(55, 53), 1e-3f));
        EXPECT_EQ(ok->getLayoutParameter()->getMargin(), moved);
    }
}
