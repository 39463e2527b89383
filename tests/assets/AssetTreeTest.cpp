// The built asset tree against the game's readers and the manifest kept with the code.
#include <gtest/gtest.h>

#include "../engine/renderer/GLTestSupport.h"
#include "AssetCheck.h"
#include "engine/2d/Node.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"

namespace {

// Starts each problem on its own indented line, so a failed expectation reads as a list below
// gtest's message; an empty list gives an empty string.
std::string joined(const assetcheck::Problems& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

class AssetTreeTest : public ::testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test body, so the checks below can count
    // on a parsed manifest and a tree with at least one picture.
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
    // The sound check gives one line per MP3 that fails, so a tree with no MP3 at all would pass
    // it; this guard turns that into a failure.
    ASSERT_FALSE(assetcheck::treeFiles(BS_ASSET_TREE, {".mp3"}).empty());
    const auto problems = assetcheck::checkSounds(BS_ASSET_TREE);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(AssetTreeTest, EveryFontHasTheGlyphsOfTheShownTexts) {
    // The suffix ignores case, so a ".TTF" file counts too. Adding or dropping a font in the tree
    // means changing this number.
    ASSERT_EQ(assetcheck::treeFiles(BS_ASSET_TREE, {".ttf"}).size(), 3u);
    // The characters come from the sources as well as the tree, so a new string literal in the
    // code can fail this test with no font touched.
    const std::u32string shown = assetcheck::shownCharacters(BS_CLASSES_DIR, BS_ASSET_TREE);
    const auto problems = assetcheck::checkFonts(BS_ASSET_TREE, shown);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(AssetTreeTest, EveryLayoutPassesTheReadersCheckAndHasTheNamesTheCodeLooksUp) {
    ASSERT_FALSE(assetcheck::layoutFiles(BS_ASSET_TREE, manifest).empty());
    const auto problems = assetcheck::checkLayouts(BS_ASSET_TREE, manifest);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(AssetTreeTest, EveryArmatureSkeletonAndParticleLoadsAndHasTheNamesTheCodeLooksUp) {
    // The lower-case suffix still finds ".ExportJson" files, since treeFiles ignores case.
    ASSERT_FALSE(assetcheck::treeFiles(BS_ASSET_TREE, {".exportjson", ".atlas", ".plist"}).empty());
    // The three lists are joined before the one expectation, so a single run shows the problems of
    // all three kinds.
    auto problems = assetcheck::checkArmatures(BS_ASSET_TREE, manifest);
    for (auto& p : assetcheck::checkSkeletons(BS_ASSET_TREE, manifest)) problems.push_back(p);
    for (auto& p : assetcheck::checkParticles(BS_ASSET_TREE, manifest)) problems.push_back(p);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Built for real on a headless view: the pictures and fonts load, the looked-up nodes are there,
// and every animation of the timeline plays to its last frame.
class LayoutBuildTest : public enginetest::SceneTest {
protected:
    // Stops early when no view came up; the test body asserts on the same pointer before it uses
    // the scene.
    void SetUp() override {
        SetUpView(640, 960);
        if (!view) return;
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        engine::FileUtils::getInstance()->setSearchPaths({"ui/", "res/"});
        std::string why;
        ASSERT_TRUE(assetcheck::loadManifest(BS_ASSET_MANIFEST, manifest, why)) << why;
    }
    // FileUtils is a singleton that outlives the fixture, so search paths left in place would
    // change lookups in later tests.
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths({});
        SceneTest::TearDown();
    }
    nlohmann::json manifest;
};

TEST_F(LayoutBuildTest, EveryLayoutBuildsAndPlaysEachAnimationToItsLastFrame) {
    ASSERT_NE(view.get(), nullptr);
    engine::Scene* scene = runScene();
    for (const std::string& rel : assetcheck::layoutFiles(BS_ASSET_TREE, manifest)) {
        SCOPED_TRACE(rel);
        // The RefPtr keeps the tree of nodes alive through the frames below and past
        // removeFromParent, until the loop moves on.
        engine::RefPtr<engine::Node> root = engine::editor::LayoutReader::createNode(rel);
        ASSERT_NE(root.get(), nullptr);
        scene->addChild(root);
        // The defaults give a layout the manifest does not list, or lists without "nodes", an
        // empty name list. The "layouts" key itself must be an object, because value() throws on
        // null.
        for (const std::string& name : manifest["layouts"].value(rel, nlohmann::json::object())
                                           .value("nodes", std::vector<std::string>{}))
            EXPECT_NE(root->seekByName(name), nullptr) << name;
        engine::RefPtr<engine::editor::ActionTimeline> timeline = engine::editor::LayoutReader::createTimeline(rel);
        // A layout may have no timeline; it is then only built and searched for its nodes.
        if (timeline) {
            root->runAction(timeline);
            for (const auto& animation : timeline->getAnimationInfos()) {
                // The callback holds this counter by reference and the counter dies with each
                // round, so the callback has to be replaced by the next round or cleared after the
                // loop.
                int ends = 0;
                timeline->setLastFrameCallFunc([&] { ++ends; });
                timeline->play(animation.name, false);
                // Runs one frame more than the animation spans: for 0 to 10 that is twelve calls
                // for eleven frames. The extra one shows that the end is reported once and that
                // the timeline then rests on its last frame.
                for (int f = animation.startIndex; f <= animation.endIndex + 1; ++f) frame();
                EXPECT_EQ(ends, 1) << animation.name;
                EXPECT_EQ(timeline->getCurrentFrame(), animation.endIndex) << animation.name;
            }
            timeline->clearLastFrameCallFunc();
        }
        // Empties the scene again, so the next layout is built and played without this one beside
        // it.
        root->removeFromParent();
    }
}

}  // namespace
