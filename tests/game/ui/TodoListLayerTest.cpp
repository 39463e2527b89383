/*
 * Checks the to-do panel against a task table the tests write themselves: how tasks fill the rows,
 * when the contest button appears, where each button leads, and that presses during closing do
 * nothing. A test sets the table, marks tasks finished and then opens the panel, in that order.
 * Presses go straight to the panel's click handler, and their effect is read from the scene type,
 * the recorded sounds and the captured log. The task manager and the scene singletons are shared,
 * so their state is set again where a test depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeypadDispatchCenter.h"
#include "PanelFixture.h"
#include "TodoListLayer.h"
#include "TodoManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

const std::string kClick = "sounds/ui/bt_common.mp3";

// Five tasks, as the game ships them; the first `count` are listed.
const std::vector<std::pair<std::string, std::string>> kTasks = {
    {"MakeUpScene", "Do the make-up"}, {"HairDesignScene", "Style the hair"}, {"GuitarDiyScene", "Make a guitar"},
    {"DressUpScene", "Dress up"},      {"StageScene", "Decorate the stage"}};

class TodoListTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        shipped("res/backlog.csb");
        shipped("res/backlog");
        // Five listed tasks are the default; a test that needs fewer calls tasks() again before it
        // opens the panel.
        tasks(5);
    }
    // The shipped table again, read before the frame's objects are let go.
    void TearDown() override {
        shipped(TodoManager::kTableFile);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        PanelFixture::TearDown();
    }
    // Writes the header and the first count entries, such as "MakeUpScene,1,Do the make-up", then
    // loads them; count may be 5 at most. Loading also clears the finished marks, which the row
    // test relies on from one case to the next.
    void tasks(size_t count) {
        std::string table = "taskName,taskInitStatus,taskDescription\r\n";
        for (size_t i = 0; i < count; ++i) table += kTasks[i].first + ",1," + kTasks[i].second + "\r\n";
        writeText(TodoManager::kTableFile, table);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
    }
    // Takes indexes from 0 into kTasks, while the panel's rows count from 1: index 2 is the task
    // in row 3.
    void finish(std::initializer_list<size_t> which) {
        for (size_t i : which) TodoManager::getInstance()->setTaskFinishedWithName(kTasks[i].first, true);
    }
    TodoListLayer* open() {
        TodoListLayer* panel = TodoListLayer::showInNode(scene);
        frame();
        return panel;
    }
    engine::Node* part(TodoListLayer* panel, int row, const char* name) {
        // Rows are numbered from 1, so row 3 and "btn_go" give the path "backlog_3/btn_go".
        return find(panel->getRootNode(), "backlog_" + std::to_string(row) + "/" + name);
    }
    engine::ui::Button* go(TodoListLayer* panel, int row) {
        return dynamic_cast<engine::ui::Button*>(part(panel, row, "btn_go"));
    }
    engine::Node* contest(TodoListLayer* panel) { return panel->getRootNode()->seekByName("btn_contest"); }
    // Calls the handler directly with both phases and no hit test. A press therefore reaches the
    // panel even when its button is hidden or moving, which the tests on closing need.
    void press(TodoListLayer* panel, engine::Node* button) {
        panel->onClick(button, Phase::BEGAN);
        panel->onClick(button, Phase::ENDED);
    }
    // A member, so that it can use the fixture's protected helpers while two tests share its body.
    void pressTwice(bool contestFirst);
    // played() empties the record as it returns it, so each call counts only the clicks since the
    // last one.
    int clicks() {
        int n = 0;
        for (const std::string& p : played()) n += p == kClick;
        return n;
    }
};

TEST_F(TodoListTest, EachTaskFillsItsRowWithTagTextAndFinishedState) {
    struct Case {
        size_t tasks;
        std::initializer_list<size_t> finished;
        bool contest;
    };
    // The contest button depends on the listed tasks alone: with four listed and all four done it
    // shows, though the fifth task is not finished. With only some done it stays hidden.
    const Case cases[] = {{4, {1}, false}, {5, {0, 3}, false}, {4, {0, 1, 2, 3}, true}, {5, {0, 1, 2, 3, 4}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tasks) + " tasks, contest " + std::to_string(c.contest));
        tasks(c.tasks);
        finish(c.finished);
        played();
        TodoListLayer* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), scene);
        EXPECT_EQ(panel->getLocalZOrder(), TodoListLayer::kZOrder);
        EXPECT_TRUE(playedSound(TodoListLayer::kPopSound));
        // Finished tasks keep their entry too; their go button is merely hidden.
        EXPECT_EQ(panel->getGoTargets().size(), c.tasks);
        for (int row = 1; row <= 5; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            engine::Node* node = panel->getRootNode()->seekByName("backlog_" + std::to_string(row));
            ASSERT_NE(node, nullptr);
            // A row the list does not reach is hidden: its go button would lead nowhere.
            EXPECT_EQ(node->isVisible(), size_t(row) <= c.tasks);
            if (size_t(row) > c.tasks) continue;
            const size_t i = size_t(row - 1);
            bool done = false;
            for (size_t f : c.finished) done = done || f == i;
            // Tags start at 1000 for row 1, so row 5 carries 1004. The same number is the key
            // under which the panel finds the scene to enter.
            EXPECT_EQ(go(panel, row)->getTag(), 1000 + row - 1);
            EXPECT_EQ(panel->getGoTargets().at(1000 + row - 1), kTasks[i].first);
            auto* text = dynamic_cast<engine::ui::Text*>(part(panel, row, "Text"));
            EXPECT_EQ(text->getString(), kTasks[i].second);
            EXPECT_EQ(text->getFontName(), TodoListLayer::kFont);
            EXPECT_EQ(go(panel, row)->isVisible(), !done);
            EXPECT_EQ(part(panel, row, "backlog_bg_a")->isVisible(), done);
            EXPECT_EQ(part(panel, row, "achieve")->isVisible(), done);
        }
        EXPECT_EQ(contest(panel)->isVisible(), c.contest);
        panel->removeFromParent();
    }
}

TEST_F(TodoListTest, TheContestButtonPulsesOnceASecondWhenEveryTaskIsDone) {
    finish({0, 1, 2, 3, 4});
    // Shown without open(), whose extra frame would shift the measurements below by one.
    TodoListLayer* panel = TodoListLayer::showInNode(scene);
    engine::Node* button = contest(panel);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
    // The scale is sampled every 30 frames, half a second at 60 frames a second: up to 1.2, back
    // to 1, and the same again.
    const float expected[] = {1.2f, 1.f, 1.2f, 1.f};
    for (float scale : expected) {
        frames(30);
        EXPECT_NEAR(button->getScale(), scale, 0.01f);
    }
    // Fifteen frames on, the button is about halfway up to 1.2. It must react to a press in the
    // middle of its pulse as well.
    frames(15);
    EXPECT_GT(button->getScale(), 1.05f);
    press(panel, button);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::LIVE);
}

TEST_F(TodoListTest, AGoButtonEntersItsTasksSceneAndEveryButtonClosesThePanel) {
    // The reference keeps the panel valid after it leaves the scene, so getParent() can still be
    // asked.
    engine::RefPtr<TodoListLayer> panel = open();
    played();
    press(panel.get(), go(panel.get(), 3));
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::GUITAR);
    EXPECT_EQ(clicks(), 2);  // the go button's own and the closing one
    // The scene change is requested at once, but the panel stays on stage until its closing
    // animation is over.
    EXPECT_EQ(panel->getParent(), scene);
    seconds(0.5);
    EXPECT_EQ(panel->getParent(), nullptr);

    // The close button only closes; a check box changes nothing.
    SceneManager::getInstance()->reset();
    // Starts from a known type, so that a close button which entered a scene would show up as a
    // change from MAP.
    SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
    panel = open();
    engine::RefPtr<engine::ui::CheckBox> box = engine::ui::CheckBox::create();
    panel->onCheckBoxClick(box.get(), engine::ui::CheckBox::EventType::SELECTED);
    EXPECT_FALSE(panel->isClosing());
    played();
    press(panel.get(), panel->getRootNode()->seekByName("btn_close"));
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), SceneEnter::MAP);
    EXPECT_EQ(clicks(), 1);
    seconds(0.5);
    EXPECT_EQ(panel->getParent(), nullptr);
}

// The first press (a go button, or the contest button once everything is done), then the other
// one and the first again while "backlog_out" plays.
void TodoListTest::pressTwice(bool contestFirst) {
    finish({0, 1, 2, 3});  // task 5 open: its go button is up
    if (contestFirst) finish({4});
    engine::RefPtr<TodoListLayer> panel = open();
    // Row 5 is the task StageScene, hence the STAGE expected below; the contest leads to LIVE.
    engine::Node* first = contestFirst ? contest(panel.get()) : go(panel.get(), 5);
    engine::Node* second = panel->getRootNode()->seekByName("btn_close");
    played();
    // Clears the log, so a message from an earlier scene change cannot fail the check below.
    engine::log::clearCaptured();
    press(panel.get(), first);
    EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), contestFirst ? SceneEnter::LIVE : SceneEnter::STAGE);
    EXPECT_EQ(clicks(), 2);
    frames(4);  // "backlog_out" is under way
    press(panel.get(), second);
    press(panel.get(), first);
    EXPECT_EQ(clicks(), 0);
    // This line in the log would mean that the repeated press got as far as asking for another
    // scene. The panel has to drop it before that, just as it must not click again.
    EXPECT_FALSE(engine::log::capturedContains("a scene change is under way"));
    seconds(0.5);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(TodoListTest, ASecondPressWhileClosingIsIgnored) { pressTwice(false); }
TEST_F(TodoListTest, ASecondPressAfterTheContestIsIgnored) { pressTwice(true); }

TEST_F(TodoListTest, ATaskWithoutItsRowOrPartsIsLeftOutWithALogLine) {
    // Row 3 is missing, row 4 lacks its go button.
    writeText("res/backlog.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "r", "size": [640, 960], "children": [
      {"kind": "Node", "name": "backlog_1", "children": [{"kind": "Sprite", "name": "backlog_bg_a"}, {"kind": "Text", "name": "Text"},
        {"kind": "Sprite", "name": "achieve"}, {"kind": "Button", "name": "btn_go", "size": [80, 40]}]},
      {"kind": "Node", "name": "backlog_2", "children": [{"kind": "Sprite", "name": "backlog_bg_a"}, {"kind": "Text", "name": "Text"},
        {"kind": "Sprite", "name": "achieve"}, {"kind": "Button", "name": "btn_go", "size": [80, 40]}]},
      {"kind": "Node", "name": "backlog_4", "children": [{"kind": "Sprite", "name": "backlog_bg_a"}, {"kind": "Text", "name": "Text"},
        {"kind": "Sprite", "name": "achieve"}]}]}})");
    // Four tasks cover the two whole rows, the missing one and the incomplete one, so a fifth adds
    // no log line of its own.
    tasks(4);
    engine::log::clearCaptured();
    TodoListLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("task \"GuitarDiyScene\" has no complete row \"backlog_3\""));
    EXPECT_TRUE(engine::log::capturedContains("task \"DressUpScene\" has no complete row \"backlog_4\""));
    EXPECT_TRUE(engine::log::capturedContains("has no \"btn_contest\""));
    // The tags 1002 and 1003 are absent, so neither incomplete task can be entered. Row 4 does
    // exist in the layout and therefore has to be hidden as well.
    EXPECT_EQ(panel->getGoTargets(), (std::map<int, std::string>{{1000, "MakeUpScene"}, {1001, "HairDesignScene"}}));
    EXPECT_FALSE(panel->getRootNode()->seekByName("backlog_4")->isVisible());
    EXPECT_EQ(go(panel, 2)->getTag(), 1001);

    // No layout at all: no panel.
    std::filesystem::remove(std::filesystem::path(temp.path()) / "res/backlog.csb");
    EXPECT_EQ(TodoListLayer::showInNode(scene), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("no to-do panel"));
}

TEST_F(TodoListTest, TheBackKeyPassesThroughToTheMapBeneath) {
    int mapBack = 0;
    BackLayer* map = BackLayer::create();
    // Returns true on the first call already, so the map takes the key. One dispatch must pass the
    // panel, which answers false, and reach the map exactly once while the panel stays open.
    map->setBackFunc([&mapBack] { return ++mapBack > 0; });
    scene->addChild(map);
    TodoListLayer* panel = open();
    EXPECT_FALSE(panel->onBackKeyDown());
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(mapBack, 1);
    EXPECT_EQ(panel->getParent(), scene);
}

}  // namespace
