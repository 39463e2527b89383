/*
 * Exercises file lookup, reading, listing and writing against a small tree that the fixture
 * creates in the temp directory. The file utilities object is a singleton, so setup points its
 * resource root at that tree and empties its search paths, and each test adds the paths it needs.
 * File contents are short marker strings, so a test can tell from the text which file a name
 * resolved to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fu_" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/ui/bg");
        fs::create_directories(dir / "assets/res");
        write("assets/ui/bg/logo.png", "L");
        write("assets/res/a.csb", "resA");
        write("assets/a.csb", "rootA");
        write("assets/ui/bg/.hidden", "h");
        fu = FileUtils::getInstance();
        saved = fu->getSearchPaths();
        fu->setResourceRoot((dir / "assets").string());
        fu->setSearchPaths({});
    }
    void TearDown() override {
        fu->setSearchPaths(saved);
        fs::remove_all(dir);
    }
    // The stream is a temporary and closes with the statement, so a read right after sees the full
    // text. It creates no directories; the parent must already exist.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    fs::path dir;
    FileUtils* fu = nullptr;
    std::vector<std::string> saved;
};
}  // namespace

TEST_F(FileUtilsTest, ResolvesRootBeforeSearchPathsInOrder) {
    fu->addSearchPath("ui/");
    fu->addSearchPath("res");
    // The name exists in both places, as "rootA" in the root and "resA" in res.
    EXPECT_EQ(fu->getStringFromFile("a.csb"), "rootA");   // root wins
    EXPECT_EQ(fu->getStringFromFile("bg/logo.png"), "L");  // via "ui/"
    EXPECT_TRUE(fu->isFileExist("bg/logo.png"));
    EXPECT_FALSE(fu->isFileExist("missing.png"));
    EXPECT_TRUE(fu->getDataFromFile("missing.png").empty());
    // Replaces the whole list, so "ui/" is gone and the name found a moment ago must no longer
    // resolve.
    fu->setSearchPaths({"res/"});
    EXPECT_FALSE(fu->isFileExist("bg/logo.png"));
}

TEST_F(FileUtilsTest, ReadsWholeFileIntoBufferOfItsSize) {
    // Just past a power of two: a buffer grown while reading would hold nearly twice this.
    std::string text(300001, 'x');
    // A distinct last byte makes a lost or misplaced end of the file show up in the comparison.
    text.back() = 'z';
    write("assets/res/big.bin", text);
    auto data = fu->getDataFromFile("res/big.bin");
    ASSERT_EQ(data.size(), text.size());
    // A buffer doubled from 262144 would end with a capacity of 524288 for these 300001 bytes.
    EXPECT_EQ(data.capacity(), data.size());
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
    write("assets/res/empty.bin", "");
    // An empty file reads the same as a missing one, so callers need isFileExist to tell them
    // apart.
    EXPECT_TRUE(fu->getDataFromFile("res/empty.bin").empty());
}

TEST_F(FileUtilsTest, ListsRegularFilesWithoutHidden) {
    auto files = fu->listFiles("ui/bg");
    // The directory also holds ".hidden", so a count of one shows that it was skipped.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("logo.png"), std::string::npos);
    EXPECT_EQ(fu->countFiles("nowhere"), 0u);
}

TEST_F(FileUtilsTest, WritablePathWriteAndRemove) {
    fu->setWritablePath((dir / "data").string());
    std::string w = fu->getWritablePath();
    // The path was set without a final slash and "data" was never created by the fixture. The
    // getter must supply both, since callers append file names directly, as in w + "f.txt".
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(fs::is_directory(w));
    EXPECT_TRUE(fu->writeStringToFile("x y", w + "f.txt"));
    EXPECT_EQ(fu->getStringFromFile(w + "f.txt"), "x y");
    EXPECT_TRUE(fu->removeFile(w + "f.txt"));
    EXPECT_FALSE(fu->isFileExist(w + "f.txt"));
}

TEST_F(FileUtilsTest, RelativeRootResolvesToPathsThatResolveAgain) {
    // A root named relative to the working directory: what it resolves is found again as it is.
    fu->setResourceRoot(fs::relative(dir / "assets").string());
    std::string full = fu->fullPathForFilename("ui/bg/logo.png");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), '/');
    // A full path must come back unchanged; putting the root in front of it a second time would
    // name a file that does not exist.
    EXPECT_EQ(fu->fullPathForFilename(full), full);
    EXPECT_EQ(fu->getStringFromFile(full), "L");
}
