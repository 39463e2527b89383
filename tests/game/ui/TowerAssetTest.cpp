// The tower's pictures as built into the asset tree, against the scene's own storey places: a
// storey for every level of the shipped table, both faces of a building and of a headline of one
// size, each building's foot on its headline and inside the town picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "AchievementScene.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"

namespace {

engine::RefPtr<engine::Image> decode(const std::string& rel) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    engine::AutoreleasePool::getInstance()->clear();  // the RefPtr keeps it
    if (!image->initWithImageFile(std::string(BS_ASSET_TREE) + "/" + rel)) return nullptr;
    return image;
}

std::string storey(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

int shippedLevels() {
    std::ifstream in(std::string(BS_ASSET_TREE) + "/Configs/LVConfig.csv", std::ios::binary);
    std::string line;
    int rows = -1;  // the header
    while (std::getline(in, line, '\r'))
        if (line.find_first_not_of("\n") != std::string::npos) ++rows;
    return rows;
}

}  // namespace

TEST(TowerAssets, EveryLevelHasItsStoreyStandingOnItsHeadlineInsideTheTown) {
    const int levels = shippedLevels();
    ASSERT_GE(levels, 1);
    ASSERT_LE(levels, AchievementScene::kStoreyCount) << "the town has places for six storeys";
    auto town = decode(AchievementScene::kBackground);
    ASSERT_NE(town, nullptr);
    EXPECT_GE(town->getWidth(), 1400);
    EXPECT_GE(town->getHeight(), 960);
    for (int n = 1; n <= levels; ++n) {
        SCOPED_TRACE(n);
        auto locked = decode(storey(AchievementScene::kLockedBuilding, n));
        auto reached = decode(storey(AchievementScene::kReachedBuilding, n));
        auto lockedHeadline = decode(storey(AchievementScene::kLockedHeadline, n));
        auto reachedHeadline = decode(storey(AchievementScene::kReachedHeadline, n));
        ASSERT_TRUE(locked && reached && lockedHeadline && reachedHeadline);
        EXPECT_EQ(locked->getWidth(), reached->getWidth());
        EXPECT_EQ(locked->getHeight(), reached->getHeight());
        EXPECT_EQ(lockedHeadline->getWidth(), reachedHeadline->getWidth());
        EXPECT_EQ(lockedHeadline->getHeight(), reachedHeadline->getHeight());
        const engine::Vec2 at = AchievementScene::buildingPosition(n), foot = AchievementScene::headlinePosition(n);
        EXPECT_NEAR(at.y - reached->getHeight() / 2.f, foot.y, 1.f) << "the foot on the headline's centre";
        EXPECT_GE(at.x - reached->getWidth() / 2.f, 0.f);
        EXPECT_LE(at.x + reached->getWidth() / 2.f, float(town->getWidth()));
    }
}
