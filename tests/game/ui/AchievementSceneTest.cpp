// The achievement tower on small pictures of their own sizes (so a node's size says which picture
// it shows): the storeys a level table gives, what is reached and touchable, each storey's board,
// the one halo and the touches that move it, a missing board layout, the way out and the entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AchievementScene.h"
#include "CommonUILayer.h"
#include "LvManager.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "UiFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// The standby animation starts at frame 10 and not at 0, so a start frame of 10 shows that it was
// really chosen.
const char* kLight = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "light_root", "size": [640, 960]},
  "timeline": {"duration": 40, "animations": [{"name": "standby", "start": 10, "end": 40}], "tracks": []}})";

// A complete board: a panel, two texts and a bar, which the tests look up by name. Both texts
// start as "x", so one that was never filled in would show.
const char* kBoard = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "plan_root", "size": [640, 960], "children": [
    {"kind": "Node", "name": "bar_Panel", "size": [100, 60], "children": [
      {"kind": "Text", "name": "text_1", "text": "x"},
      {"kind": "Text", "name": "text_2", "text": "x"},
      {"kind": "LoadingBar", "name": "bar_2", "texture": "bar.png"}]}]}})";

// The two animations start at different frames, 0 for "default" and 2 for "btn_in", so the start
// frame tells them apart.
const char* kHud = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "hud_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_map", "position": [84, 92], "size": [80, 80]},
    {"kind": "Button", "name": "btn_next", "position": [556, 92], "size": [80, 80]}]},
  "timeline": {"duration": 30, "animations": [{"name": "default", "start": 0, "end": 1},
    {"name": "btn_in", "start": 2, "end": 12}], "tracks": []}})";

// A bare root; no test here looks inside it.
const char* kFans = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "fans_root", "size": [640, 960]}})";

// The column order has to match the rows levelTable() writes: level, threshold, fans obtained,
// name.
const char* kHeader = "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n";

// A table of that many levels, level n needing 100 x n fans (from 100, so 0 fans is level 0)
// or, with `fromZero`, 100 x (n - 1) like the shipped table.
std::string levelTable(int levels, bool fromZero = false) {
    std::string t = kHeader;
    // For three levels the thresholds are 100, 200, 300, or 0, 100, 200 with `fromZero`. With no
    // levels the loop adds nothing and the table is just its header.
    for (int n = 1; n <= levels; ++n)
        t += std::to_string(n) + "," + std::to_string(100 * (fromZero ? n - 1 : n)) + ",10,Level " + std::to_string(n) +
             "\r\n";
    return t;
}

// Picture widths by storey: locked buildings 50 + n, reached 80 + n; headlines 30 + n and 60 + n.
float lockedWidth(int n) { return 50.f + n; }
// The ranges never meet for storeys 1 to 7: locked headlines 31 to 37, locked buildings 51 to 57,
// reached headlines 61 to 67, reached buildings 81 to 87. A width alone therefore gives both the
// kind of picture and its storey.
float reachedWidth(int n) { return 80.f + n; }
float lockedHeadlineWidth(int n) { return 30.f + n; }
float reachedHeadlineWidth(int n) { return 60.f + n; }

// The pattern must hold one int placeholder for the storey number. A name longer than 95
// characters would be cut short, not written past the buffer.
std::string picture(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Holds the tower last entered. The helpers below read through that pointer, so they are of use
// only after enter() has succeeded and while that tower is still alive.
class AchievementSceneTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeText(AchievementScene::kLayoutFile, kLight);
        writeText(AchievementScene::kBoardLayout, kBoard);
        writeText(AchievementScene::kHudLayout, kHud);
        writeText("res/fans.csb", kFans);
        writeSolidPng(AchievementScene::kBackground, 1440, 960, engine::Color4B(120, 200, 255, 255));
        writeSolidPng(AchievementScene::kHaloPicture, 120, 120, engine::Color4B(255, 240, 120, 255));
        writeSolidPng("bar.png", 100, 10, engine::Color4B(255, 80, 160, 255));
        writeText(AchievementScene::kMusic, "music");
        // Pictures are made for seven storeys although the tower shows six at most. A seventh
        // storey missing from a seven-level table is then the tower's own limit and not a lack of
        // pictures.
        for (int n = 1; n <= 7; ++n) {
            const engine::Color4B c(200, 100, 50, 255);
            writeSolidPng(picture(AchievementScene::kLockedBuilding, n), int(lockedWidth(n)), 60, c);
            writeSolidPng(picture(AchievementScene::kReachedBuilding, n), int(reachedWidth(n)), 60, c);
            writeSolidPng(picture(AchievementScene::kLockedHeadline, n), int(lockedHeadlineWidth(n)), 10, c);
            writeSolidPng(picture(AchievementScene::kReachedHeadline, n), int(reachedHeadlineWidth(n)), 10, c);
        }
        // The exit test compares the current scene type before and after a click, so each test
        // starts from ACHIEVEMENT with no scene change under way.
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::ACHIEVEMENT);
    }
    void TearDown() override {
        // The stage goes first: the director lets go of its scene and the pool is emptied while
        // the managers still hold their state. The level table belongs to a singleton, so the
        // test's own table is replaced before the base teardown.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        SceneManager::getInstance()->reset();
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        UiFixture::TearDown();
    }
    // A new tower on the running scene for that table and fans balance, a frame run.
    AchievementScene* enter(const std::string& table, int fans) {
        // Table and balance must be in place before create(), because the tower reads them once
        // while it is built and does not follow later changes. If creation fails, the result is
        // null and nothing is added to the scene.
        writeText("levels.csv", table);
        LvManager::getInstance()->loadTable("levels.csv");
        setBalance(fans);
        tower = AchievementScene::create();
        if (tower) scene->addChild(tower);
        frame();
        return tower;
    }
    // Storeys count from 1 and tags from kBuildingTag, so storey 1 has the base tag itself. A
    // storey that was not built gives null; headline() works the same way with its own base tag.
    engine::Node* building(int n) {
        return tower->getTowerBackground()->getChildByTag(AchievementScene::kBuildingTag + n - 1);
    }
    engine::Node* headline(int n) {
        return tower->getTowerBackground()->getChildByTag(AchievementScene::kHeadlineTag + n - 1);
    }
    // The boards, in storey order.
    std::vector<engine::Node*> boards() {
        // Boards are recognised by their z order. The order of the children is taken as the order
        // of the storeys, and the threshold test relies on that when it pairs list[0] with level
        // 1.
        std::vector<engine::Node*> out;
        for (engine::Node* child : tower->getTowerBackground()->getChildren())
            if (child->getLocalZOrder() == AchievementScene::kBoardZOrder) out.push_back(child);
        return out;
    }
    // Counts all of them, because halo() asks for one node by tag and would not reveal a second
    // with the same tag.
    int halos() {
        int n = 0;
        for (engine::Node* child : tower->getTowerBackground()->getChildren())
            n += child->getTag() == AchievementScene::kHaloTag;
        return n;
    }
    engine::Node* halo() { return tower->getTowerBackground()->getChildByTag(AchievementScene::kHaloTag); }
    engine::TouchInput* input() { return director->getTouchInput(); }

    AchievementScene* tower = nullptr;
};

}  // namespace

TEST_F(AchievementSceneTest, TheLevelTableGivesTheStoreysTheirPicturesTouchAndBoards) {
    // `level` is what the balance must come to, `storeys` and `reached` what the tower makes of
    // it. They part in the seven-level row: 700 fans give level 7, while the tower stops at six
    // storeys, all reached. In the last row there is no level to build from, and creation must
    // still succeed.
    const struct {
        const char* name;
        int levels, fans, level;
        int storeys, reached;
        bool logged;
    } cases[] = {
        {"level 0 of 6", 6, 0, 0, 6, 0, false},
        {"level 3 of 6", 6, 300, 3, 6, 3, false},
        {"level 6 of 6", 6, 600, 6, 6, 6, false},
        {"level 7 of a 7-level table: six storeys", 7, 700, 7, 6, 6, true},
        {"no levels: no storeys, and the build ends", 0, 50, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::clearCaptured();
        ASSERT_NE(enter(levelTable(c.levels), c.fans), nullptr);
        ASSERT_EQ(LvManager::getInstance()->getLevel(), c.level);
        for (int n = 1; n <= c.storeys; ++n) {
            SCOPED_TRACE(n);
            const bool reached = n <= c.reached;
            engine::Node* b = building(n);
            engine::Node* h = headline(n);
            ASSERT_TRUE(b && h);
            auto* image = dynamic_cast<engine::ui::ImageView*>(b);
            EXPECT_EQ(image != nullptr, reached) << "a reached building is an image widget, a locked one a sprite";
            // Reached buildings are widgets because they have to take a tap; locked ones are plain
            // sprites and cannot.
            if (image) {
                EXPECT_TRUE(image->isTouchEnabled());
            }
            EXPECT_FLOAT_EQ(b->getContentSize().width, reached ? reachedWidth(n) : lockedWidth(n));
            EXPECT_FLOAT_EQ(h->getContentSize().width, reached ? reachedHeadlineWidth(n) : lockedHeadlineWidth(n));
            EXPECT_EQ(b->getPosition(), AchievementScene::buildingPosition(n));
            EXPECT_EQ(h->getPosition(), AchievementScene::headlinePosition(n));
            EXPECT_EQ(b->getLocalZOrder(), AchievementScene::kBuildingZOrder);
            EXPECT_EQ(h->getLocalZOrder(), AchievementScene::kHeadlineZOrder);
        }
        // One past the last storey must be absent. For the empty table this asks for storey 1.
        EXPECT_EQ(building(c.storeys + 1), nullptr);
        EXPECT_EQ(headline(c.storeys + 1), nullptr);
        // One board for each storey, whether reached or locked.
        EXPECT_EQ(int(boards().size()), c.storeys);
        // The message looked for depends on the table: "first 6" when it has more than six levels,
        // "no storeys" otherwise. For the six-level rows the second must be absent.
        EXPECT_EQ(
            engine::log::capturedContains(c.levels > 6 ? "the tower shows the first 6" : "the tower shows no storeys"),
            c.logged);
        // Takes the old tower off the running scene, so it does not stay beneath the one the next
        // row enters.
        tower->removeFromParent();
    }
}

// The inner container takes its 1440 x 960 from the background picture. An x of 0 is the left end;
// scrolling to the right makes it negative.
TEST_F(AchievementSceneTest, TheScrollViewRunsAcrossTheWholePictureFromItsLeftEnd) {
    ASSERT_NE(enter(levelTable(6), 0), nullptr);
    engine::ui::ScrollView* view = tower->getScrollView();
    EXPECT_EQ(view->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_FALSE(view->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(1440, 960));
    EXPECT_EQ(view->getInnerContainerPosition().x, 0.f);
    EXPECT_EQ(tower->getTowerBackground()->getParent(), view->getInnerContainer());
}

TEST_F(AchievementSceneTest, EveryBoardShowsTheFansAgainstItsOwnThresholdUnderItsHeadline) {
    // The shipped kind of table: level 1 needs no fans. 150 fans: level 2 (100) is passed.
    ASSERT_NE(enter(levelTable(3, true), 150), nullptr);
    const std::vector<engine::Node*> list = boards();
    ASSERT_EQ(list.size(), 3u);
    const struct {
        const char* needed;
        float percent;
    } expected[] = {{"0", 100.f}, {"100", 100.f}, {"200", 75.f}};  // 150 of 100 shows full
    // With 150 fans, level 1 needs 0 and is full, level 2 needs 100 and its 150 percent is held at
    // 100 by the bar, and level 3 needs 200, which gives 75.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        auto* fans = dynamic_cast<engine::ui::Text*>(list[i]->seekByName("text_1"));
        auto* needed = dynamic_cast<engine::ui::Text*>(list[i]->seekByName("text_2"));
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(list[i]->seekByName("bar_2"));
        engine::Node* panel = list[i]->seekByName("bar_Panel");
        ASSERT_TRUE(fans && needed && bar && panel);
        EXPECT_EQ(fans->getString(), "150");
        EXPECT_EQ(needed->getString(), expected[i].needed);
        EXPECT_FLOAT_EQ(bar->getPercent(), expected[i].percent);
        // Anchored at the middle of its top edge, the panel hangs down from the headline's
        // position.
        EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 1.f));
        EXPECT_EQ(panel->getPosition(), AchievementScene::headlinePosition(i + 1));
    }
    // Built once: fans earned later do not change the tower on screen.
    setBalance(400);
    frames(3);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(list[0]->seekByName("text_1"))->getString(), "150");
}

TEST_F(AchievementSceneTest, TheBarIsGivenTheShareUncappedAndAThresholdOfNothingIsFull) {
    // The share is fans / needed x 100 without a cap, so 150 of 100 gives 150; holding it to 100
    // is left to the bar. A threshold of zero or less gives 100 whatever the fans are.
    const struct {
        int fans, needed;
        float percent;
    } cases[] = {{150, 100, 150.f}, {40, 0, 100.f}, {0, 0, 100.f}, {40, -5, 100.f}, {1, 3, 100.f / 3.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fans) + " of " + std::to_string(c.needed));
        const float p = AchievementScene::barPercent(c.fans, c.needed);
        // Dividing 0 by 0 would give NaN and 40 by 0 infinity, so the rows with a zero threshold
        // must not reach the division.
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_FLOAT_EQ(p, c.percent);
    }
}

// A board that lacks one node is treated like a missing layout. The second layout has the panel
// and both texts but no bar, and still no board may appear, not even a partly filled one.
// Buildings and headlines do not depend on it.
TEST_F(AchievementSceneTest, AMissingBoardLayoutOrNodeSkipsTheBoardsAndKeepsTheStoreys) {
    const struct {
        const char* name;
        std::string layout;  // empty: no file
        const char* logged;
    } cases[] = {
        {"no layout", "", "no board layout res/plan.csb"},
        {"no bar", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "children": [
            {"kind": "Node", "name": "bar_Panel"}, {"kind": "Text", "name": "text_1"}, {"kind": "Text", "name": "text_2"}]}})",
         "has no bar_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::clearCaptured();
        if (c.layout.empty())
            std::filesystem::remove(std::filesystem::path(temp.path()) / AchievementScene::kBoardLayout);
        else
            writeText(AchievementScene::kBoardLayout, c.layout);
        ASSERT_NE(enter(levelTable(6), 300), nullptr);
        EXPECT_TRUE(boards().empty());
        for (int n = 1; n <= 6; ++n) EXPECT_TRUE(building(n) && headline(n)) << n;
        EXPECT_TRUE(engine::log::capturedContains(c.logged));
        tower->removeFromParent();
    }
}

TEST_F(AchievementSceneTest, OneHaloTurnsBehindTheReachedBuildingTappedLast) {
    ASSERT_NE(enter(levelTable(6), 300), nullptr);
    // 300 fans make storeys 1 to 3 reached. Tower positions serve directly as touch points because
    // the scroll view is still at its left end. The drag has to come after the taps for that
    // reason: once the tower has scrolled, the two no longer match.
    const Vec2 first = AchievementScene::buildingPosition(1), second = AchievementScene::buildingPosition(2);
    // A locked building takes no tap.
    tap(AchievementScene::buildingPosition(5));
    frame();
    EXPECT_EQ(halos(), 0);

    // The halo does not exist before this: the first tap on a reached building creates it, and
    // later taps move the same node.
    tap(first);
    frame();
    ASSERT_EQ(halos(), 1);
    engine::Node* light = halo();
    EXPECT_EQ(light->getPosition(), first);
    EXPECT_EQ(light->getLocalZOrder(), AchievementScene::kHaloZOrder);
    tap(second);
    frame();
    EXPECT_EQ(halos(), 1);
    EXPECT_EQ(halo(), light) << "the same halo moves";
    EXPECT_EQ(light->getPosition(), second);

    // Not moved by a touch that is cancelled, one still moving, or a drag the scroll view takes.
    input()->touchBegan(1, first);
    input()->touchCancelled(1, first);
    // Touch 2 is left down across the next check, so the halo is seen to stay put while the finger
    // is still on the building.
    input()->touchBegan(2, first);
    input()->touchMoved(2, first + Vec2(4, 0));
    frame();
    EXPECT_EQ(light->getPosition(), second);
    // Released on the building after a small slip: a tap.
    input()->touchEnded(2, first + Vec2(4, 0));
    frame();
    EXPECT_EQ(light->getPosition(), first);
    // A drag that scrolls the tower cancels the building's touch.
    input()->touchBegan(3, second);
    // Moves left in steps up to 40 points and lets go at the last one. The release lies near the
    // second building's centre, yet it is no tap, because the scroll view has taken the touch
    // over.
    for (float dx : {-8.f, -20.f, -40.f}) input()->touchMoved(3, second + Vec2(dx, 0));
    input()->touchEnded(3, second - Vec2(40, 0));
    frame();
    EXPECT_EQ(light->getPosition(), first);
    EXPECT_LT(tower->getScrollView()->getInnerContainerPosition().x, 0.f) << "the drag scrolled";

    // A quarter of the 10 s turn is 90 degrees. Adding 360 before the remainder keeps the result
    // positive if the angle wraps: from 350 to 80 the difference is -270, and -270 + 360 = 90.
    const float turned = light->getRotation();
    seconds(2.5);
    EXPECT_NEAR(std::fmod(light->getRotation() - turned + 360.f, 360.f), 90.f, 1.f) << "360 degrees in 10 s";
}

TEST_F(AchievementSceneTest, OnlyTheMapButtonAndTheBackKeyLeaveForTheMap) {
    ASSERT_NE(enter(levelTable(6), 0), nullptr);
    CommonUILayer* hud = tower->getHud();
    ASSERT_NE(hud, nullptr);
    auto* map = hud->findViewByName<engine::Node>(hud->getRootNode(), AchievementScene::kMapButton);
    auto* next = hud->findViewByName<engine::Node>(hud->getRootNode(), AchievementScene::kNextButton);
    ASSERT_TRUE(map && next);
    // Only a completed press counts, so the map button's BEGAN and CANCELED rows must leave
    // everything as it was. In the last row sender and phase are not used, since the back key
    // takes the other branch below.
    const struct {
        const char* name;
        engine::Node* sender;
        Phase phase;
        bool backKey, leaves;
    } cases[] = {
        {"next button", next, Phase::ENDED, false, false},
        {"map button pressed, not released", map, Phase::BEGAN, false, false},
        {"map button cancelled", map, Phase::CANCELED, false, false},
        {"map button", map, Phase::ENDED, false, true},
        {"back key", nullptr, Phase::ENDED, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that leaves sets the type to MAP and starts a scene change. Both are put back
        // here, or the next row would see the former one's result.
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::ACHIEVEMENT);
        // The back key must report itself as handled. The button rows call uiClick() directly with
        // a sender and a phase, so no touch or hit test is involved.
        if (c.backKey)
            EXPECT_TRUE(tower->onBackKeyDown());
        else
            tower->uiClick(c.sender, c.phase);
        EXPECT_EQ(SceneEnter::getInstance()->getCurrentType(), c.leaves ? SceneEnter::MAP : SceneEnter::ACHIEVEMENT);
        EXPECT_EQ(SceneManager::getInstance()->isChangingScene(), c.leaves);
    }
}

TEST_F(AchievementSceneTest, TheEntryHidesNextLoopsTheLightsAndPlaysTheMapMusic) {
    ASSERT_NE(enter(levelTable(6), 0), nullptr);
    // Called by hand and not through a scene transition; the checks below read the state after it.
    tower->onEnterTransitionDidFinish();
    auto* next =
        tower->getHud()->findViewByName<engine::Node>(tower->getHud()->getRootNode(), AchievementScene::kNextButton);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isVisible());
    engine::editor::ActionTimeline* lights = tower->getActionTimeLine();
    ASSERT_NE(lights, nullptr);
    // Frame 10 is where "standby" starts in kLight.
    EXPECT_EQ(lights->getStartFrame(), 10);
    EXPECT_TRUE(lights->isLooping());
    EXPECT_EQ(tower->getHud()->getActionTimeLine()->getStartFrame(), 2) << "the HUD's btn_in";
    int music = 0;
    // A call counts only if it plays music, has the map's path and loops. Exactly one is expected,
    // so a second start of the same music would fail as well as none.
    for (const auto& call : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
        music += call.kind == engine::AudioCallKind::PlayMusic && call.path == AchievementScene::kMusic && call.loop;
    EXPECT_EQ(music, 1) << "the map's music, looping";
}
