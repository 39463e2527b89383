/*
 * Plays the map from arrival to the entry into a module and checks what shows, what is locked and
 * what is stored at each point. The tests follow one pattern: prepare the store and the
 * singletons, arrive, touch or wait, then read the state. Waits are chosen to fall on either side
 * of a known moment, so changing a duration in the fixture's layouts can break them. MapSceneTest
 * covers areas, guides, ticks and rewards. MapChainTest adds the layouts for the ranking panel and
 * the level popup, which the chain of arrival windows needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AchievementReachTipLayer.h"
#include "IRCManager.h"
#include "RankOrderLayer.h"
#include "QVRewardManager.h"
#include "MapFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/TouchInput.h"

using engine::Vec2;

namespace {

// Starts with the guides marked as seen; tests about guides undo this with freshInstall().
class MapSceneTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        writeText("res/store.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "store_root", "size": [640, 960]}})");
        // One of four sounds is drawn at random. The fixture's random source gives 0, so the first
        // is the one to expect after an entry.
        for (int i = 1; i <= 4; ++i) writeText("sounds/ui/guitar_button" + std::to_string(i) + ".mp3", "sound");
        guidesSeen();  // a guide would take the taps; the arrival tests start from a fresh install
    }
    // Sets the first flag alone. The other two stay false from SetUp, and the arrivals themselves
    // turn them on in their order.
    void freshInstall() { engine::UserDefault::getInstance()->setBoolForKey(MapScene::kFirstEnterKey, true); }
    SceneEnter::SceneType entered() { return SceneEnter::getInstance()->getCurrentType(); }
    // Finishing every task decides two things at an arrival: the notepad wiggles instead of the
    // guide, and the chain ends with the hand.
    void finishAllTasks() {
        for (TodoManager::Task* task : TodoManager::getInstance()->getTodoList())
            TodoManager::getInstance()->setTaskFinishedWithName(task->name, true);
    }
    // A touch on the area: began at the start, moved by each step, ended (or cancelled) there.
    void drag(const Vec2& start, const std::vector<Vec2>& steps, bool cancel = false) {
        engine::TouchInput* input = director->getTouchInput();
        // Steps are relative and add up: from (100, 100) the steps (2, 2) and (6, 0) touch (102,
        // 102) and then (108, 102), where the touch ends.
        Vec2 at = start;
        input->touchBegan(1, at);
        for (const Vec2& step : steps) {
            at += step;
            input->touchMoved(1, at);
        }
        if (cancel)
            input->touchCancelled(1, at);
        else
            input->touchEnded(1, at);
    }
};

}  // namespace

TEST_F(MapSceneTest, EachAreaPlaysItsMovementAndHalfASecondLaterEntersItsModule) {
    // Both lists are in tag order and read at tag - 1, so tag 5 is the mall with "shopping_mall"
    // and STORE. An area moved in the map's table has to move in both.
    const SceneEnter::SceneType expected[] = {SceneEnter::DRESSUP, SceneEnter::GUITAR, SceneEnter::MAKEUP,
                                              SceneEnter::LIVE,    SceneEnter::STORE,  SceneEnter::HAIR,
                                              SceneEnter::ACHIEVEMENT, SceneEnter::STAGE};
    const char* movements[] = {"dress_boutique", "guitar_diy", "beauty_center", "show_center",
                               "shopping_mall",  "hair_design", "glory_tower",  "stage_design"};
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        // arrive() leaves these three as they are. Without clearing them, the counter would add up
        // over the tags, and the store opened by tag 5 would fail the null check at tag 6.
        SceneEnter::getInstance()->setCounter(0);
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        ShopLayer::m_pShopLayer = nullptr;
        ASSERT_NE(arrive(), nullptr);
        EXPECT_EQ(map->getMapArmature()->getChildByTag(tag)->getLocalZOrder(), MapScene::kAreaZOrder);
        tap(areaCentre(tag));
        EXPECT_EQ(movement(), movements[tag - 1]);
        EXPECT_TRUE(sceneLocked());
        // 0.45 s and then 0.1 s more give 0.55 s, so the two looks enclose the half second at
        // which the module is entered.
        seconds(0.45);
        EXPECT_EQ(entered(), SceneEnter::MAP) << "not before half a second";
        seconds(0.1);
        EXPECT_FALSE(sceneLocked());
        // The store opens as a layer over the map, so scene type and counter stay as they were,
        // though the lock has gone here too.
        if (expected[tag - 1] == SceneEnter::STORE) {
            EXPECT_EQ(entered(), SceneEnter::MAP);
            EXPECT_NE(ShopLayer::m_pShopLayer, nullptr);
            EXPECT_EQ(SceneEnter::getInstance()->getCounter(), 0) << "the store is no scene change";
        } else {
            EXPECT_EQ(entered(), expected[tag - 1]);
            EXPECT_EQ(SceneEnter::getInstance()->getCounter(), 1);
            EXPECT_EQ(ShopLayer::m_pShopLayer, nullptr);
            EXPECT_TRUE(playedSound("sounds/ui/guitar_button1.mp3"));
        }
    }
}

TEST_F(MapSceneTest, TheStoreKeepsTheMapAndTheTownPlaysOnAfterTheMall) {
    arrive();
    tap(areaCentre(5));
    // At 0.4 s the mall's movement, 0.5 s long, still plays. At 0.55 s it has ended and the store
    // is open, so both results can be read together.
    seconds(0.4);
    EXPECT_EQ(movement(), "shopping_mall");
    seconds(0.15);
    EXPECT_NE(ShopLayer::m_pShopLayer, nullptr);
    EXPECT_EQ(movement(), "map") << "played again once the mall's movement ended";
    // The same scene still runs, which shows that the store did not replace the map.
    EXPECT_EQ(director->getRunningScene(), scene);
}

TEST_F(MapSceneTest, OnlyATapEntersAModule) {
    // The limit applies to a single move on either axis, not to the distance from the start. 5
    // passes and 6 does not, but twenty moves of 5 pass although they add up to 100 on each axis.
    struct Case {
        const char* what;
        int tag;
        Vec2 from;  // offset from the area's centre
        std::vector<Vec2> steps;
        bool cancel;
        bool accepted;
    };
    // The row that uses these starts 50 below and left of the centre and ends 50 above and right
    // of it, so the finger stays around the middle of a large area.
    const std::vector<Vec2> manyFives(20, Vec2(5, 5));
    const Case cases[] = {
        {"still", 3, Vec2(0, 0), {}, false, true},
        {"one move of 5", 3, Vec2(0, 0), {Vec2(5, -5)}, false, true},
        {"one move of 6 in x", 3, Vec2(0, 0), {Vec2(6, 0)}, false, false},
        {"one move of 6 in y", 3, Vec2(0, 0), {Vec2(0, -6)}, false, false},
        {"a move of 6 after small ones", 3, Vec2(-20, -20), {Vec2(2, 2), Vec2(6, 0), Vec2(-3, 0)}, false, false},
        {"many moves of 5, 100 pt in all", 7, Vec2(-50, -50), manyFives, false, true},
        {"ending outside", 1, Vec2(0, 0), std::vector<Vec2>(30, Vec2(0, -5)), false, false},
        {"cancelled", 3, Vec2(0, 0), {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrive();
        drag(areaCentre(c.tag) + c.from, c.steps, c.cancel);
        // Read before any time passes: an accepted tap locks the scene and starts the movement at
        // once, a refused one leaves the lock off and "map" playing.
        EXPECT_EQ(sceneLocked(), c.accepted);
        EXPECT_EQ(movement(), c.accepted ? MapScene::moduleTable()[c.tag - 1].boneName : std::string("map"));
        seconds(0.55);
        EXPECT_EQ(SceneEnter::getInstance()->getCounter(), c.accepted ? 1 : 0);
        // The next arrival does not reset the entry record, so an accepted row must clear it for
        // the row after it.
        SceneEnter::getInstance()->setCounter(0);
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
    }
}

TEST_F(MapSceneTest, FromTheTapToTheEntryNoSecondModuleStarts) {
    arrive();
    tap(areaCentre(3));
    seconds(0.25);
    // A quarter of a second after the first tap the scene is still locked. Had this tap been
    // taken, "dress_boutique" would have replaced "beauty_center".
    tap(areaCentre(1));
    EXPECT_EQ(movement(), "beauty_center");
    seconds(0.3);
    EXPECT_EQ(entered(), SceneEnter::MAKEUP);
    EXPECT_EQ(SceneEnter::getInstance()->getCounter(), 1);
}

TEST_F(MapSceneTest, TheMapIsLockedUntilTheHudHasComeIn) {
    // enter() and not arrive(), because the test has to look at the map while "btn_in" still
    // plays.
    enter();
    frame();
    EXPECT_TRUE(mapLocked());
    tap(areaCentre(3));
    EXPECT_EQ(movement(), "map") << "no tap during btn_in";
    seconds(0.3);
    EXPECT_FALSE(mapLocked());
    tap(areaCentre(3));
    EXPECT_EQ(movement(), "beauty_center");
}

TEST_F(MapSceneTest, AMapHudThatFailsToLoadLeavesNoLock) {
    // Removed after SetUp and before the map is made, so the HUD is the one thing that fails. The
    // end of "btn_in" normally takes the lock off; with no timeline that end never comes, so no
    // lock may remain.
    std::filesystem::remove(std::filesystem::path(temp.path()) / MapScene::kHudLayout);
    guidesSeen();
    ASSERT_NE(enter(), nullptr);
    frame();
    EXPECT_FALSE(mapLocked());
    EXPECT_TRUE(engine::log::capturedContains("the map HUD has no timeline"));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(MapScene::kBandNameKey), MapScene::kDefaultBandName)
        << "the arrival still runs";
    tap(areaCentre(3));
    EXPECT_EQ(movement(), "beauty_center");
}

TEST_F(MapSceneTest, TheGuideWigglesWhileTasksAreOpenElseTheNotepad) {
    for (bool allDone : {false, true}) {
        SCOPED_TRACE(allDone ? "all done" : "tasks open");
        // The arrival picks which node wiggles, so the tasks must be finished before it.
        if (allDone) finishAllTasks();
        arrive();
        // Each arrival builds a new HUD, so the nodes are looked up inside the loop.
        engine::Node* guide = hudNode("guide_1");
        engine::Node* notepad = hudNode("btn_notepad");
        EXPECT_EQ(guide->isVisible(), !allDone);
        engine::Node* wiggling = allDone ? notepad : guide;
        engine::Node* still = allDone ? guide : notepad;
        // One action on one node and none on the other shows that the choice is exclusive.
        EXPECT_EQ(wiggling->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
        seconds(0.05);
        EXPECT_LT(wiggling->getRotation(), -5.f);
        seconds(2.5);  // one whole cycle turns it by nothing
        EXPECT_NEAR(wiggling->getRotation(), 0.f, 1e-3f);
    }
}

TEST_F(MapSceneTest, AWatchedVideoPaysAFifthOfTheLevelReward) {
    // The payment is a whole-number fifth of the next row's fans plus the random draw, which is 1
    // here: (23 + 1) / 5 = 4 and (24 + 1) / 5 = 5. At the last level just the draw is left, and 1
    // / 5 = 0. Codes 1 and 5 count as watched, 2 does not, and skipping cancels the reward.
    struct Case {
        int balance;  // level 1 below 100, 2 from 100, 3 from 300
        int code;
        bool skipped;
        int paid;
    } cases[] = {
        {0, 1, false, 4},     // 23 + 1 = 24 fans: 4
        {100, 1, false, 5},   // 24 + 1 = 25: 5
        {300, 5, false, 0},   // no next row: 0 + 1: 0
        {0, 1, true, 0},      // skipped
        {0, 2, false, 0},     // not rewarded
        {0, 5, false, 4},
    };
    writeText(LvManager::kTableFile,
              "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n1,0,3,Garage\r\n2,100,23,School\r\n"
              "3,300,24,Legend\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " code " + std::to_string(c.code) + (c.skipped ? " skipped" : ""));
        // The table's rows are one ahead: the reward of level n comes from row n + 1.
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        guidesSeen();
        arrive();
        // Set after the arrival and right before the callback, this balance fixes the level the
        // reward is taken from: 100 means level 2, so the 24 fans of the third row.
        setBalance(c.balance);
        map->onRewardAdsPlayed("freeElement", c.code, c.skipped, "", 0, 0);
        seconds(1.0);
        EXPECT_EQ(balance(), c.balance + c.paid);
    }
    // Four fans or fewer pay nothing.
    writeText(LvManager::kTableFile, "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n1,0,3,G\r\n2,100,3,S\r\n");
    LvManager::getInstance()->loadTable(LvManager::kTableFile);
    setBalance(0);
    // Calls the payment directly. The next row now has 3 fans, and (3 + 1) / 5 rounds down to 0.
    map->showVideoReward();
    seconds(1.0);
    EXPECT_EQ(balance(), 0);
}

TEST_F(MapSceneTest, TheMapListensToNoVideoAndTheBackKeyGoesHome) {
    arrive();
    // The map can take a video's result, as the reward test shows by calling it directly, but it
    // does not put itself on the list of listeners.
    for (KLRewardAdsDelegate* listener : QVRewardManager::getInstance()->getStoredDelegates())
        EXPECT_NE(listener, static_cast<KLRewardAdsDelegate*>(map));
    EXPECT_TRUE(map->onBackKeyDown());
    EXPECT_EQ(entered(), SceneEnter::HOME);
    // The default is false, so this holds whether the key was left out or written as false. The
    // home button's test checks the other way round.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(MapScene::kMapToHomeKey, false))
        << "only the HUD's home button writes it";
}

TEST_F(MapSceneTest, TheHudHomeButtonMarksMapToHome) {
    arrive();
    tap(worldCentre(hudNode("btn_home")));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MapScene::kMapToHomeKey, false));
    EXPECT_EQ(entered(), SceneEnter::HOME);
}

// --- arrivals -----------------------------------------------------------------------------

TEST_F(MapSceneTest, FreshInstallGuidesMakeUpThenDressThenTheTodoListThenTheChain) {
    freshInstall();
    // With the tasks done and a level-up due, the chain would have something to show at every
    // arrival. A hand that stays away therefore proves that a guide held the chain back.
    finishAllTasks();
    setBalance(500);  // level 3: a level-up would be due
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const char* arrivals[] = {"make-up guide", "dress-up guide", "to-do guide", "chain"};
    // The store carries over between the passes. Arrival 0 turns the dress flag on, arrival 1
    // turns it off and the to-do flag on, arrival 2 clears that one, and arrival 3 finds no guide
    // left. The level popup has no layout in this fixture, so the hand comes without waiting for
    // it.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(arrivals[i]);
        arrive();
        EXPECT_EQ(guides(), i < 3 ? 1 : 0);
        EXPECT_EQ(hand() != nullptr, i == 3) << "no chain while a guide is shown";
        // The default is true, so reading false proves that the arrival stored it.
        EXPECT_EQ(store->getBoolForKey(MapScene::kFirstEnterKey, true), false);
        EXPECT_EQ(store->getBoolForKey(MapScene::kGuideToDressKey, false), i == 0);
        EXPECT_EQ(store->getBoolForKey(MapScene::kGuideTodoKey, false), i == 1);
    }
}

TEST_F(MapSceneTest, TheBandGetsADefaultNameOnlyWithoutOne) {
    // The row without an entry must come first, as the arrival itself writes one that nothing
    // removes. "noName" counts as having no name.
    struct Case {
        const char* stored;  // null: no entry
        std::string expected;
    } cases[] = {{nullptr, MapScene::kDefaultBandName}, {"noName", MapScene::kDefaultBandName}, {"Night Owls", "Night Owls"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        engine::UserDefault* store = engine::UserDefault::getInstance();
        if (c.stored) store->setStringForKey(MapScene::kBandNameKey, c.stored);
        arrive();
        EXPECT_EQ(store->getStringForKey(MapScene::kBandNameKey, "noName"), c.expected);
    }
}

TEST_F(MapSceneTest, AFinishedModuleFliesOneTickToTheNotepad) {
    // "beauty_center_7" 400 pt from the notepad's centre (80, 900): the flight takes 0.5 s.
    std::string json = maptest::mapExport();
    const std::string from = R"("name": "beauty_center_7", "x": -220.000000, "y": -140.000000)";
    // Without this check a change in the export's number format would make the replacement fail
    // with a less telling error.
    ASSERT_NE(json.find(from), std::string::npos);
    json.replace(json.find(from), from.size(), R"("name": "beauty_center_7", "x": 0, "y": 100)");
    writeText(MapScene::kArmatureFile, json);
    // Makes the first guide due, so that the tick and a guide are wanted at the same arrival.
    freshInstall();
    GameData::getInstance()->setRecentlyFinishedModuleName("MakeUpScene");
    // enter() and not arrive(), whose 0.3 s would let a good part of the flight pass unseen. The
    // loop below steps one frame at a time and gives up after 30, so a tick that never comes fails
    // the test instead of hanging it.
    enter();
    int frame = 0;
    while (tick() == nullptr && frame < 30) frames(1), ++frame;
    engine::Node* flying = tick();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(guides(), 1) << "the tick flies beside the first guide";
    // The name is used up when the tick starts, which is why a later arrival flies none.
    EXPECT_EQ(GameData::getInstance()->getRecentlyFinishedModuleName(), "");
    // Seen at most a frame or two after it left the bone at (320, 580), on the way to (80, 900).
    const Vec2 start(320, 580), toward = Vec2(80, 900) - start;
    const Vec2 seen = flying->getPosition() - start;
    // The cross product is zero on the line. It equals the distance from the line times the 400 pt
    // length of the path, so a tolerance of 400 allows the tick to be 1 pt off.
    EXPECT_NEAR(seen.x * toward.y - seen.y * toward.x, 0.f, 400.f) << "on the line";
    // At 800 pt/s a frame covers about 13.3 pt, so two frames make 26.7 pt, just below this limit.
    EXPECT_LE(seen.length(), 30.f);
    // The part flown before the tick was first seen. It is added to the counted frames as time:
    // 13.3 pt stand for one frame, so 29 more frames would complete the 0.5 s.
    const float travelled = seen.length();
    played();
    int flight = 0;
    while (tick() != nullptr && flight < 120) frames(1), ++flight;
    // 400 pt at 800 pt/s: 0.5 s in all, 30 frames.
    EXPECT_NEAR(flight / 60.0 + travelled / 800.0, 0.5, 1.5 / 60.0);
    EXPECT_TRUE(playedSound(MapScene::kTickSound));
    // The burst is a child of the notepad and is found by its type, as it has no known name here.
    bool burst = false;
    for (engine::Node* child : hudNode("btn_notepad")->getChildren())
        burst = burst || dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_TRUE(burst);

    arrive();
    EXPECT_EQ(tick(), nullptr) << "a second arrival without a new finish flies nothing";
}

TEST_F(MapSceneTest, AllDoneShowsTheHandOverTheConcertHallForThreeSeconds) {
    guidesSeen();
    finishAllTasks();
    arrive();
    engine::Node* h = hand();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->getPosition().fuzzyEquals(map->getBoneWorldPosition(map->getMapArmature(), "show_center_7"), 0.01f));
    // The bone lies at (10, -50) from the middle of the view, so this is (320 + 10, 480 - 50). The
    // line above compares with the map's own conversion, this one with fixed numbers, so an error
    // shared by both sides would show.
    EXPECT_TRUE(h->getPosition().fuzzyEquals(Vec2(330, 430), 0.01f));
    // The arrival took 0.3 s, so the hand is about 2.82 s old after this wait and 3.17 s after the
    // next: one look before the three seconds are up, one after.
    seconds(2.7);  // the hand came at the end of "btn_in", 0.18 s in
    EXPECT_NE(hand(), nullptr);
    seconds(0.35);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FALSE(map->isScheduled(MapScene::kHandTimerKey));

    // A module tap within the three seconds takes the hand away and its timer with it.
    arrive();
    ASSERT_NE(hand(), nullptr);
    tap(areaCentre(3));
    seconds(0.55);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FALSE(map->isScheduled(MapScene::kHandTimerKey));

    // Tasks open: the chain ends without a hand.
    TodoManager::getInstance()->resetTodoList();
    arrive();
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(MapSceneTest, AMissingBoneOrMovementSkipsOnlyItsStep) {
    // Each row breaks one thing and names the message it must log. What should still happen is
    // checked below: the chain goes on to the hand, or the guide flags move on.
    struct Case {
        const char* what;
        std::vector<std::string> without;
        const char* finished;
        bool guidesDone;
        const char* log;
    } cases[] = {
        {"tick bone", {"beauty_center_7"}, "MakeUpScene", true, "the map has no bone beauty_center_7"},
        {"module without a bone", {}, "LiveScene", true, "no map bone for the finished module LiveScene"},
        {"make-up mask", {"makeupmask"}, "", false, "the map has no bone makeupmask"},
        {"hint", {"show_center_7"}, "", true, "the map has no bone show_center_7"},
    };
    // With all tasks done the hand ends the chain, so its presence shows that a skipped step did
    // not stop the ones after it.
    finishAllTasks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The armature data is kept by path and outlives an arrival. Unless it is dropped, the map
        // would go on using the former export instead of the one written next.
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(MapScene::kArmatureFile);
        writeText(MapScene::kArmatureFile, maptest::mapExport(c.without));
        if (c.guidesDone)
            guidesSeen();
        else
            engine::UserDefault::getInstance()->setBoolForKey(MapScene::kFirstEnterKey, true);
        GameData::getInstance()->setRecentlyFinishedModuleName(c.finished);
        // Messages pile up over the rows, so an older one could satisfy the check for this row.
        engine::log::clearCaptured();
        ASSERT_NE(arrive(), nullptr);
        EXPECT_TRUE(engine::log::capturedContains(c.log));
        EXPECT_EQ(tick(), nullptr);
        EXPECT_EQ(guides(), 0);
        // No hand where a guide was due, since the chain waits for a later arrival, and none where
        // the bone that places the hand is gone.
        EXPECT_EQ(hand() != nullptr, c.guidesDone && std::string(c.what) != "hint");
        if (!c.guidesDone) {
            EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MapScene::kGuideToDressKey, false))
                << "the guides still move on";
        }
    }
    // An area without its movement still enters its module.
    std::string json = maptest::mapExport();
    // The search text ends in a comma and a space, but the 20 characters replaced stop before
    // them, so the JSON stays valid. The quote after "guitar_diy" keeps the bone "guitar_diy_6"
    // from matching.
    json.replace(json.find(R"("name": "guitar_diy", )"), 20, R"("name": "guitar_gone")");
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(MapScene::kArmatureFile);
    writeText(MapScene::kArmatureFile, json);
    arrive();
    tap(areaCentre(2));
    EXPECT_TRUE(engine::log::capturedContains("the map has no movement guitar_diy"));
    // The half second runs from the tap and not from the movement's end, so the module is entered
    // although nothing played.
    seconds(0.55);
    EXPECT_EQ(entered(), SceneEnter::GUITAR);
}

TEST_F(MapSceneTest, ALevelPopupThatFailsToLoadGoesOnAndKeepsTheLevelForLater) {
    // No "res/achievement.csb": the popup cannot be made.
    guidesSeen();
    finishAllTasks();
    setBalance(500);
    ASSERT_EQ(LvManager::getInstance()->getLevel(), 3);
    // A saved level below the present one is what makes a popup due. It is remembered here to show
    // that the failed popup did not use up the rise.
    const int saved = LvManager::getInstance()->getSavedLevel();
    ASSERT_LT(saved, 3);
    arrive();
    EXPECT_TRUE(engine::log::capturedContains("no level-reached popup"));
    EXPECT_NE(hand(), nullptr) << "the chain went on at once";
    EXPECT_EQ(LvManager::getInstance()->getSavedLevel(), saved) << "the level waits for a popup that shows";
}

namespace {

// The three animations cover opening, waiting and closing. The two moving ones last 10 frames
// each, so the 0.3 s waits in the chain test outlast them.
const char* kRanking = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "ranking_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_close", "position": [560, 880], "size": [80, 80]}]},
  "timeline": {"duration": 40, "animations": [{"name": "ranking_in", "start": 0, "end": 10},
    {"name": "ranking_standby", "start": 11, "end": 20}, {"name": "ranking_out", "start": 21, "end": 30}], "tracks": []}})";
const char* kAchievement = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "achievement_root", "size": [640, 960], "children": [
    {"kind": "Sprite", "name": "icon", "texture": "dot.png", "position": [320, 520]},
    {"kind": "Sprite", "name": "title_1", "texture": "dot.png", "position": [320, 400]}]},
  "timeline": {"duration": 40, "animations": [{"name": "default", "start": 0, "end": 1},
    {"name": "in", "start": 2, "end": 12}, {"name": "standby", "start": 13, "end": 30}], "tracks": []}})";

// Adds what the ranking panel and the level popup need to load. It is a class of its own because
// the tests on MapSceneTest count on the popup being unable to appear.
class MapChainTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        writeText(RankOrderLayer::kLayout, kRanking);
        // A single rival with 1000 fans: a balance of 500 puts the player's band second, which is
        // the rank 2 the tests below store and expect.
        writeText(RankOrderLayer::kTable, "bandName,liveCount,fansNumber\r\nThe Thunders,9,1000\r\n");
        writeText(AchievementReachTipLayer::kLayout, kAchievement);
        // One icon and one title for each of the three levels in the table, so a popup finds its
        // pictures whichever level was reached.
        for (int i = 1; i <= 3; ++i) {
            writeSolidPng("ui/achievement/" + std::to_string(i) + ".png", 60, 60, engine::Color4B(250, 200, 0, 255));
            writeSolidPng("ui/achievement/title_" + std::to_string(i) + ".png", 120, 30, engine::Color4B(250, 90, 0, 255));
        }
        writeText(AchievementReachTipLayer::kSparkle, maptest::kBurst);
        writeText(MapScene::kPopupSound, "sound");
    }
    RankOrderLayer* ranking() {
        // The panel is a direct child of the map, while the popup is on the UI layer, so each has
        // to be searched for in its own parent. Both searches give null when nothing shows.
        for (engine::Node* child : map->getChildren())
            if (auto* panel = dynamic_cast<RankOrderLayer*>(child)) return panel;
        return nullptr;
    }
    AchievementReachTipLayer* popup() {
        for (engine::Node* child : map->getUILayer()->getChildren())
            if (auto* layer = dynamic_cast<AchievementReachTipLayer*>(child)) return layer;
        return nullptr;
    }
    // What shows now, as a word.
    std::string showing() {
        // Names are joined in a fixed order, so two windows open at once would give "ranking
        // popup". No expected step has that text, which makes every comparison also a check that
        // one window shows at a time.
        std::string out;
        if (ranking()) out += "ranking ";
        if (popup()) out += "popup ";
        if (hand()) out += "hand ";
        return out.empty() ? "nothing" : out.substr(0, out.size() - 1);
    }
};

}  // namespace

TEST_F(MapChainTest, RankingThenLevelUpThenTheHandEachAfterTheLastCloses) {
    // The order is ranking, popup, hand, and a step that is not due is passed over without a gap.
    // With tasks open the chain ends in nothing.
    struct Case {
        bool rankChanged, levelUp, allDone;
        std::vector<std::string> steps;  // what shows at arrival and after each dismissal
    } cases[] = {
        {true, true, true, {"ranking", "popup", "hand"}},
        {true, false, true, {"ranking", "hand"}},
        {false, true, true, {"popup", "hand"}},
        {false, false, true, {"hand"}},
        {true, true, false, {"ranking", "popup", "nothing"}},
        {false, false, false, {"nothing"}},
    };
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rankChanged ? "rank changed, " : "") + (c.levelUp ? "level up, " : "") +
                     (c.allDone ? "all done" : "tasks open"));
        // Finished tasks carry over from the row before, so the list is reset before it is filled
        // in again.
        TodoManager::getInstance()->resetTodoList();
        if (c.allDone) finishAllTasks();
        setBalance(500);  // level 3, second behind the rivals' 1000
        // The present rank is 2: a stored 10 counts as a change and opens the panel, a stored 2
        // does not. The saved level works alike, 1 against the present 3.
        store->setIntegerForKey(RankOrderLayer::kRankingKey, c.rankChanged ? 10 : 2);
        store->setIntegerForKey(LvManager::kSavedLevelKey, c.levelUp ? 1 : 3);
        arrive();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(showing(), c.steps[i]);
            if (c.steps[i] == "ranking") {
                // Lets the opening animation finish before the close button is tapped. The wait
                // after the tap covers the closing one, after which the next step may show.
                seconds(0.3);
                tap(worldCentre(ranking()->getRootNode()->seekByName("btn_close")));
                seconds(0.3);
            } else if (c.steps[i] == "popup") {
                // Read while the popup is still open: the level is saved when the popup shows, not
                // when it is closed. Going from 1 to 3 in one go leaves no second popup for level
                // 2.
                EXPECT_EQ(LvManager::getInstance()->getSavedLevel(), 3) << "a rise of two levels, one popup";
                EXPECT_EQ(popup()->getLocalZOrder(), MapScene::kTopZOrder);
                seconds(0.3);
                tap(Vec2(320, 300));
                EXPECT_EQ(showing(), "nothing") << "the reward picture flies first";
                // The next step starts when the reward picture has landed, so the chain is given
                // 0.65 s before it is looked at again.
                seconds(0.65);
            }
        }
        // Whatever the row began with, the stored rank and level now match the present ones, so
        // another arrival would find neither due.
        EXPECT_EQ(store->getIntegerForKey(RankOrderLayer::kRankingKey, 0), 2);
        EXPECT_EQ(LvManager::getInstance()->getSavedLevel(), 3);
    }
}

TEST_F(MapChainTest, TheRankingButtonOpensThePanelEvenWithTheRankUnchanged) {
    setBalance(500);
    // Rank and level are stored as they already are, and the tasks are open, so the arrival itself
    // shows nothing. The panel seen after the tap can then come from the button alone.
    engine::UserDefault::getInstance()->setIntegerForKey(RankOrderLayer::kRankingKey, 2);
    engine::UserDefault::getInstance()->setIntegerForKey(LvManager::kSavedLevelKey, 3);
    arrive();
    ASSERT_EQ(showing(), "nothing");
    tap(worldCentre(hudNode("btn_ranking")));
    EXPECT_EQ(showing(), "ranking");
    EXPECT_EQ(ranking()->getLocalZOrder(), RankOrderLayer::kZOrder);
}
