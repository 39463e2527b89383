// The file-system helpers on a temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FileUtility.h"

namespace fs = std::filesystem;

namespace {

// Each test works in its own directory, which TearDown deletes. A failed assertion in SetUp skips
// the test body and leaves root empty, so nothing is removed then.
class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bandstyle-files-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern's own buffer, which is why root can be
        // copied from it.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& text = "x") const { std::ofstream(at(name)) << text; }
    std::string root;
};

TEST_F(FileUtilityTest, CreateDirectoryKeepsTheUmaskAndRefusesNamesHeldByFiles) {
    write("file");
    fs::create_directory(at("dir"));
    fs::create_directory_symlink(at("dir"), at("link"));
    // A fixed mask makes the expected mode independent of the environment: 0777 without 022 is
    // 0755.
    const mode_t old = ::umask(022);
    struct Case {
        const char* name;
        bool result;
    };
    for (const Case& c : {Case{"new", true}, Case{"dir", true}, Case{"link", true}, Case{"file", false},
                          Case{"missing/child", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        // The empty name is passed as it is, because at("") would name the existing root directory
        // and the call would succeed.
        EXPECT_EQ(FileUtility::createDirectory(std::string(c.name).empty() ? "" : at(c.name).c_str()), c.result);
    }
    // umask returns the mask it replaces, so this call restores the old one and also shows whether
    // createDirectory left 022 in place.
    EXPECT_EQ(::umask(old), 022) << "the process's mask is left as it was";
    struct stat st {};
    ASSERT_EQ(::stat(at("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "created under the usual mask";
    EXPECT_FALSE(FileUtility::createDirectory(nullptr));
}

TEST_F(FileUtilityTest, PathsSplitAndJoin) {
    struct Split {
        const char* path;
        const char* dir;
    };
    // The position of the last slash decides. In "ab/c" it is at index 2 and the path is cut to
    // "ab"; in "a/b" it is at 1 and in "/x" at 0, and both come back whole.
    for (const Split& c : {Split{"ab/c", "ab"}, Split{"a/b/c", "a/b"}, Split{"a/b", "a/b"}, Split{"/x", "/x"},
                           Split{"", ""}, Split{"plain", "plain"}, Split{"abc/", "abc"}}) {
        EXPECT_EQ(FileUtility::getFileDirectory(c.path), c.dir) << c.path;
    }
    char buffer[16];
    EXPECT_TRUE(FileUtility::getFilePath("dir", "x", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "dir/x");
    EXPECT_TRUE(FileUtility::getFilePath("dir/", "x", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "dir/x");
    // The directory alone has 16 characters, so with the slash, the name and the final zero 22
    // bytes would be needed.
    EXPECT_FALSE(FileUtility::getFilePath("a-long-directory", "name", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "") << "never past the buffer";
    EXPECT_EQ(FileUtility::getFilePath(std::string(""), std::string("x")), "x");
}

TEST_F(FileUtilityTest, FilesAndDirectoriesAreToldApart) {
    write("file", "content");
    fs::create_directory(at("dir"));
    fs::create_symlink(at("file"), at("link"));
    EXPECT_TRUE(FileUtility::isFile(at("file").c_str()));
    EXPECT_FALSE(FileUtility::isFile(at("dir").c_str()));
    EXPECT_FALSE(FileUtility::isFile(at("link").c_str())) << "a link is neither";
    EXPECT_FALSE(FileUtility::isDir(at("link").c_str()));
    EXPECT_TRUE(FileUtility::isDir(at("dir").c_str()));
    EXPECT_FALSE(FileUtility::isDir(at("missing").c_str()));
    EXPECT_TRUE(FileUtility::isFileExist(at("file")));
    EXPECT_FALSE(FileUtility::isFileExist(at("missing")));
    EXPECT_FALSE(FileUtility::isFileExist(""));
    // Creating a file that exists succeeds and drops its 7 bytes of content.
    EXPECT_TRUE(FileUtility::createFile(at("file")));
    EXPECT_EQ(fs::file_size(at("file")), 0u) << "emptied";
    EXPECT_TRUE(FileUtility::createFile(at("new")));
    EXPECT_FALSE(FileUtility::createFile(at("missing/new")));
    EXPECT_FALSE(FileUtility::createFile(""));
}

TEST_F(FileUtilityTest, RemoveDirEmptiesTreesButLeavesLinksAndTheTopDirectory) {
    fs::create_directories(at("top/a/b"));
    write("top/1");
    write("top/a/2");
    write("top/a/b/3");
    write("outside");
    fs::create_symlink(at("outside"), at("top/link"));
    fs::create_directory_symlink(at("top/a"), at("top/loop"));  // not followed

    // The directories a and b go with their files, while top itself and the two links stay.
    // Following "loop" would lead back into top/a.
    EXPECT_TRUE(FileUtility::removeDir(at("top")));
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(at("top"))) left.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link", "loop"}));
    EXPECT_TRUE(fs::exists(at("outside"))) << "a link's target is not touched";

    write("single");
    // A path naming a plain file removes that file, and a path that does not exist counts as
    // success.
    EXPECT_TRUE(FileUtility::removeDir(at("single")));
    EXPECT_FALSE(fs::exists(at("single")));
    EXPECT_TRUE(FileUtility::removeDir(at("missing")));

    // With mode 0 the directory cannot be opened for listing. The mode is restored at the end so
    // that TearDown can delete it.
    fs::create_directory(at("locked"));
    ::chmod(at("locked").c_str(), 0);
    // Root bypasses permission bits, so the failure can only be expected for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(FileUtility::removeDir(at("locked"))) << "cannot be listed";
    }
    ::chmod(at("locked").c_str(), 0700);
}

}  // namespace
