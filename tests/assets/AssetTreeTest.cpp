// The built asset tree against the game's readers and the manifest kept with the code.
#include <gtest/gtest.h>

#include "AssetCheck.h"

namespace {

std::string joined(const assetcheck::Problems& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

class AssetTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(assetcheck::loadManifest(BS_ASSET_MANIFEST, manifest, why)) << why;
        ASSERT_FALSE(assetcheck::treeFiles(BS_ASSET_TREE, {".png"}).empty()) << "no built tree at " << BS_ASSET_TREE;
    }
    nlohmann::json manifest;
};

TEST_F(AssetTreeTest, EveryImageDecodesAndMeetsTheManifest) {
    const auto problems = assetcheck::checkImages(BS_ASSET_TREE, manifest);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(AssetTreeTest, EverySoundDecodes) {
    ASSERT_FALSE(assetcheck::treeFiles(BS_ASSET_TREE, {".mp3"}).empty());
    const auto problems = assetcheck::checkSounds(BS_ASSET_TREE);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(AssetTreeTest, EveryFontHasTheGlyphsOfTheShownTexts) {
    ASSERT_EQ(assetcheck::treeFiles(BS_ASSET_TREE, {".ttf"}).size(), 3u);
    const std::u32string shown = assetcheck::shownCharacters(BS_CLASSES_DIR, BS_ASSET_TREE);
    const auto problems = assetcheck::checkFonts(BS_ASSET_TREE, shown);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

}  // namespace
