/*
 * Checks the log of asset files that readers tried to open, with a verdict for each. The fixture
 * builds a small resource tree in the temp directory, points the file utilities at it and switches
 * recording on; the tests then load files and compare the entries as text. Both the record and the
 * file utilities are shared by the whole process, so teardown empties the one and restores the
 * paths of the other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/effects/ParticleSystem.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's tree.
        dir = fs::temp_directory_path() / ("record_" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/ui");
        // A 1x1 picture from the engine's own encoder, and one that only looks like a PNG.
        Image image;
        const uint8_t pixel[4] = {255, 0, 0, 255};
        // One pixel of four 8-bit channels, hence the four bytes.
        ASSERT_TRUE(image.initWithRawData(pixel, sizeof pixel, 1, 1, 8));
        ASSERT_TRUE(image.saveToFile((dir / "assets/ui/good.png").string(), false));
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // anything reads them.
        std::ofstream(dir / "assets/ui/bad.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture";
        files = FileUtils::getInstance();
        // Both old values must be read before the setters below replace them, or teardown would
        // have nothing to go back to.
        savedPaths = files->getSearchPaths();
        savedRoot = files->getResourceRoot();
        files->setResourceRoot((dir / "assets").string());
        files->setSearchPaths({"ui/"});
        AssetRecord::clear();
        // Switched on last, after the clear, so each test starts from an empty list.
        AssetRecord::setEnabled(true);
    }
    void TearDown() override {
        AssetRecord::setEnabled(false);
        AssetRecord::clear();
        files->setResourceRoot(savedRoot);
        files->setSearchPaths(savedPaths);
        fs::remove_all(dir);
    }
    static bool loadImage(const std::string& name) {
        Image image;
        return image.initWithImageFile(name);
    }
    static std::string lines() {
        std::ostringstream out;
        for (const AssetRecord::Entry& e : AssetRecord::entries())
            out << AssetRecord::verdictName(e.verdict) << ' ' << e.reader << ' ' << e.path << '\n';
        return out.str();
    }
    fs::path dir;
    FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::string savedRoot;
};

}  // namespace

TEST_F(AssetRecordTest, EachReaderNotesWhatItOpenedByItsPlaceInTheTree) {
    EXPECT_TRUE(loadImage("good.png"));  // found through the search path
    EXPECT_FALSE(loadImage("bad.png"));
    EXPECT_FALSE(loadImage("ui/none.png"));
    EXPECT_EQ(ParticleDescription::load("particle/none.plist"), nullptr);
    // The texture cache finds no file to give the image reader.
    EXPECT_EQ(TextureCache::getInstance()->addImage("ui/gone.png"), nullptr);
    // Entries come in the order of the loads, with paths relative to the resource root: "good.png"
    // was found through "ui/" and is listed as "ui/good.png". A file that was not found is listed
    // under the name asked for.
    EXPECT_EQ(lines(),
              "ok image ui/good.png\n"
              "unreadable image ui/bad.png\n"
              "missing image ui/none.png\n"
              "missing particle particle/none.plist\n"
              "missing image ui/gone.png\n");
}

TEST_F(AssetRecordTest, AFileKeepsTheWorstVerdictItWasGivenAndIsListedOnce) {
    EXPECT_TRUE(loadImage("good.png"));
    // Swaps the content under an unchanged path, so the same file first decodes and then fails.
    fs::copy_file(dir / "assets/ui/bad.png", dir / "assets/ui/good.png", fs::copy_options::overwrite_existing);
    EXPECT_FALSE(loadImage("good.png"));
    // A later Ok must not lift the verdict, and the short name must lead to the existing
    // "ui/good.png" entry; otherwise a second line would appear.
    AssetRecord::note("good.png", "image", AssetRecord::Verdict::Ok);
    EXPECT_EQ(lines(), "unreadable image ui/good.png\n");
}

TEST_F(AssetRecordTest, NothingIsNotedWhileOffAndTheFileHasOneLinePerEntry) {
    AssetRecord::setEnabled(false);
    EXPECT_TRUE(loadImage("good.png"));
    EXPECT_TRUE(AssetRecord::entries().empty());
    AssetRecord::setEnabled(true);
    EXPECT_FALSE(loadImage("ui/none.png"));
    const std::string file = (dir / "record.txt").string();
    ASSERT_TRUE(AssetRecord::writeTo(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The good.png load made while recording was off is absent. The written file separates its
    // fields with tabs, unlike lines(), which uses spaces.
    EXPECT_EQ(text.str(), "missing\timage\tui/none.png\n");
    // The parent directory does not exist, and writeTo reports that by returning false.
    EXPECT_FALSE(AssetRecord::writeTo((dir / "no/such/dir/record.txt").string()));
}
