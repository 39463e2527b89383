// The three map popups drawn with their shipped layouts and pictures: the colours their rows and
// medal show at known places. BS_PANEL_SHOTS=DIR keeps the screenshots.
#include <gtest/gtest.h>

#include "AchievementReachTipLayer.h"
#include "LvManager.h"
#include "PanelFixture.h"
#include "RankOrderLayer.h"
#include "TodoListLayer.h"
#include "TodoManager.h"

using enginetest::colorNear;

namespace {

class PanelScreensTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        for (const char* rel : {"res/backlog.csb", "res/backlog", "res/ranking.csb", "res/assets_ld/ranking",
                                "res/achievement.csb", "res/achievement", "ui/achievement", "ui/bg/make_bg.png",
                                "Configs/Rankingconfig.csv", "Configs/TodoConfig.csv", "Configs/LVConfig.csv"})
            shipped(rel);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        // A busy screen beneath, as the map would be.
        backdrop = engine::Sprite::create("ui/bg/make_bg.png");
        backdrop->setPosition(engine::Vec2(320, 480));
        scene->addChild(backdrop);
    }
    // The shipped table again, read before the frame's objects are let go.
    void TearDown() override {
        shipped(TodoManager::kTableFile);
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        shipped(LvManager::kTableFile);
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        PanelFixture::TearDown();
    }
    engine::Sprite* backdrop = nullptr;
};

TEST_F(PanelScreensTest, TheToDoPanelShowsOpenAndFinishedRows) {
    TodoManager::getInstance()->setTaskFinishedWithName("HairDesignScene", true);
    ASSERT_NE(TodoListLayer::showInNode(scene), nullptr);
    seconds(1);
    engine::RefPtr<engine::Image> shot = screenshot("todo");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(colorNear(at(shot.get(), 280, 666), engine::Color4B(255, 240, 179, 255), 12));  // row 1: open
    EXPECT_TRUE(colorNear(at(shot.get(), 280, 550), engine::Color4B(200, 247, 197, 255), 12));  // row 2: done
}

TEST_F(PanelScreensTest, TheRankingHighlightsThePlayersRow) {
    setBalance(350);  // rank 7 of the shipped table
    engine::UserDefault::getInstance()->setStringForKey(RankOrderLayer::kBandNameKey, "The Sparkles");
    engine::UserDefault::getInstance()->setIntegerForKey(RankOrderLayer::kLiveNumberKey, 3);
    ASSERT_TRUE(RankOrderLayer::showInNode(scene, true, nullptr));
    seconds(1);
    engine::RefPtr<engine::Image> shot = screenshot("ranking");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(colorNear(at(shot.get(), 356, 350), engine::Color4B(255, 212, 59, 255), 12));   // row 7: gold
    EXPECT_TRUE(colorNear(at(shot.get(), 356, 410), engine::Color4B(255, 255, 255, 255), 12));  // row 6: white
}

TEST_F(PanelScreensTest, TheLevelPopupShowsTheLevelsMedal) {
    setBalance(300);  // level 3: the pink medal
    AchievementReachTipLayer* popup = AchievementReachTipLayer::createWithDismissCallback([](engine::Texture2D*, const engine::Vec2&) {});
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, 100);
    seconds(1);
    engine::RefPtr<engine::Image> shot = screenshot("level");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(colorNear(at(shot.get(), 320 - 90, 553), engine::Color4B(217, 79, 174, 255), 16));  // the medal's rim
}

}  // namespace
