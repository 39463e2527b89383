/*
 * Checks how a CSV table of fan thresholds turns a stored fan count into a level, an achievement
 * name and a random fan reward. Each test starts from the same three-row table, loaded into the
 * one shared LvManager, and may load another over it. Fan counts go in through the user store,
 * where the manager reads them, so a level follows the count at once, while the saved level moves
 * only on a sync. Random draws are replaced by fixed ones to make rewards exact.
 */
#include <string>

#include "DataFixture.h"
#include "IRCManager.h"
#include "LvManager.h"
#include "NodeHelper.h"

namespace {

class LvManagerTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        use({"level,upgradeFansNumber,obtainFansNumber,achievementName",
             "1,0,10,Garage band",
             "2,100,20,School star",
             "3,300,30,Rock legend"});
    }
    void TearDown() override {
        // The random source outlives a test because NodeHelper is shared, and one test's source
        // refers to a local variable, so it must be dropped here.
        NodeHelper::getInstance()->setRandomSource(nullptr);
        DataFixture::TearDown();
    }
    // Writes and loads in one step; the rows replace whatever the shared manager held before.
    void use(std::initializer_list<const char*> rows) {
        writeTable(LvManager::kTableFile, rows);
        levels->loadTable(LvManager::kTableFile);
    }
    void setFans(int fans) { engine::UserDefault::getInstance()->setIntegerForKey(IRCManager::kVGCKey, fans); }

    LvManager* levels = LvManager::getInstance();
};

}  // namespace

TEST_F(LvManagerTest, LevelIsTheLastThresholdTheFansReach) {
    struct Case {
        int fans;
        int level;
        const char* achievement;
    } cases[] = {
        {-1, 0, ""}, {0, 1, "Garage band"}, {99, 1, "Garage band"}, {100, 2, "School star"},
        {299, 2, "School star"}, {300, 3, "Rock legend"}, {5000, 3, "Rock legend"},
    };
    for (const auto& c : cases) {
        setFans(c.fans);
        EXPECT_EQ(levels->getCurrentFansNumber(), c.fans);
        EXPECT_EQ(levels->getLevel(), c.level) << c.fans;
        EXPECT_EQ(levels->getCurrentAchievementName(), c.achievement) << c.fans;
    }
    EXPECT_EQ(levels->getMaxLevel(), 3);
    EXPECT_EQ(levels->getUpgradeFansNumber(2), 100);
    EXPECT_EQ(levels->getUpgradeFansNumber(7), 0);
    EXPECT_EQ(levels->getUpgradeFansNumber(0), 0) << "the header row is no level";
}

TEST_F(LvManagerTest, ShowRewardReadsTheNextRowPlusOneToFifty) {
    int draw = 0;
    NodeHelper::getInstance()->setRandomSource([&draw] { return draw; });
    struct Case {
        int level;
        int draw;
        int fans;
    } cases[] = {
        {1, 0, 21},   {1, 49, 70},  {1, 50, 21}, {2, 0, 31}, {3, 0, 1},
        {3, 149, 50}, {0, 0, 11},   {-1, 0, 1},  {-7, 0, 1}, {INT32_MAX, 0, 1},
    };
    for (const auto& c : cases) {
        draw = c.draw;
        EXPECT_EQ(levels->getFansNumberByLevel(c.level), c.fans) << c.level << " " << c.draw;
    }
}

TEST_F(LvManagerTest, SyncStoresANewLevelOnly) {
    setFans(150);
    // Changing the fans stores no level by itself: 150 fans mean level 2, yet the saved level is
    // still 0 before the sync.
    EXPECT_EQ(levels->getSavedLevel(), 0);
    levels->syncUserLevel();
    EXPECT_EQ(reopenStore()->getIntegerForKey("user_key_level"), 2);
    EXPECT_EQ(levels->getSavedLevel(), 2);

    // Falling fans lower the stored level only when the sync runs again.
    setFans(20);
    EXPECT_EQ(levels->getSavedLevel(), 2);
    levels->syncUserLevel();
    EXPECT_EQ(reopenStore()->getIntegerForKey("user_key_level"), 1);
}

TEST_F(LvManagerTest, TablesWithoutRowsAnswerZero) {
    struct Case {
        const char* name;
        bool write;
        std::string bytes;
    } cases[] = {
        {"header only", true, "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n"},
        {"empty file", true, ""},
        {"unreadable", false, ""},
    };
    NodeHelper::getInstance()->setRandomSource([] { return 0; });
    for (const auto& c : cases) {
        // Messages are cleared per case, otherwise one from an earlier table could satisfy or
        // break the log checks below.
        engine::log::clearCaptured();
        const std::string path = std::string("Configs/") + c.name + ".csv";
        if (c.write) assets.write(path, c.bytes);
        levels->loadTable(path);
        for (int fans : {-5, 0, 1000}) {
            setFans(fans);
            EXPECT_EQ(levels->getLevel(), 0) << c.name;
            EXPECT_EQ(levels->getCurrentAchievementName(), "") << c.name;
        }
        EXPECT_EQ(levels->getMaxLevel(), 0) << c.name;
        EXPECT_EQ(levels->getUpgradeFansNumber(1), 0) << c.name;
        EXPECT_EQ(levels->getFansNumberByLevel(0), 1) << c.name;
        EXPECT_EQ(engine::log::capturedContains("LvManager: cannot read"), !c.write) << c.name;
        // An empty file can still be read, so it is reported as having no level rows; only the
        // path that was never written gets the other message.
        EXPECT_EQ(engine::log::capturedContains("LvManager: " + path + " has no level rows"), c.write) << c.name;
    }
}

TEST_F(LvManagerTest, ANumberWithATailIsNamedAndReadsZero) {
    engine::log::clearCaptured();
    use({"level,upgradeFansNumber,obtainFansNumber,achievementName",
         "1,0,10,Garage band",
         "2,1e2,20,School star",
         "3,300,30x,Rock legend"});
    // The whole cell must be a number: "1e2" is read neither as 1 nor as 100 but as 0, and the log
    // names its row and column.
    EXPECT_TRUE(engine::log::capturedContains("Configs/LVConfig.csv row 2 column \"upgradeFansNumber\": \"1e2\""));
    EXPECT_TRUE(engine::log::capturedContains("Configs/LVConfig.csv row 3 column \"obtainFansNumber\": \"30x\""));
    EXPECT_EQ(levels->getUpgradeFansNumber(2), 0);
    // Exactly two messages, so the valid cells beside the bad ones are not reported.
    EXPECT_EQ(engine::log::captured().size(), 2u);
}
