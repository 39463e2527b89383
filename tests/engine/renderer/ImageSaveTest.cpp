// Saving a picture goes through a temporary file renamed over the target: the target holds its
// old content or the whole new picture, and no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GLTestSupport.h"

using namespace engine;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Noise does not compress: a picture of this size is tens of kilobytes in either format.
RefPtr<Image> noise(int size, unsigned seed) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (auto& byte : px) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    RefPtr<Image> img = Image::create();
    EXPECT_TRUE(img->initWithRawData(px.data(), px.size(), size, size));
    return img;
}

RefPtr<Image> plain(Color4B color) {
    std::vector<uint8_t> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = color.r, px[i + 1] = color.g, px[i + 2] = color.b, px[i + 3] = 255;
    RefPtr<Image> img = Image::create();
    EXPECT_TRUE(img->initWithRawData(px.data(), px.size(), 8, 8));
    return img;
}

class ImageSaveTest : public ::testing::Test {
protected:
    void SetUp() override { log::setEcho(false); }
    void TearDown() override {
        AutoreleasePool::getInstance()->clear();
        log::setEcho(true);
    }
    enginetest::TempDir temp;
};

const char* const kTargets[] = {"photo.png", "photo.jpg"};

TEST_F(ImageSaveTest, ASaveReplacesTheTargetWholeAndLeavesNothingElse) {
    for (const char* name : kTargets) {
        SCOPED_TRACE(name);
        const std::string path = temp.file(name);
        ASSERT_TRUE(plain(Color4B(250, 0, 0, 255))->saveToFile(path));
        ASSERT_TRUE(plain(Color4B(0, 0, 250, 255))->saveToFile(path));
        RefPtr<Image> back = Image::create();
        ASSERT_TRUE(back->initWithImageFile(path));
        EXPECT_TRUE(enginetest::colorNear(back->getPixel(4, 4), Color4B(0, 0, 250, 255), 6));
        EXPECT_EQ(entries(temp.path()), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}

TEST_F(ImageSaveTest, AProcessDyingMidWriteLeavesTheOldPictureWhole) {
    // Forked, not re-run: the child writes into this test's folder. The process has no threads.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* name : kTargets) {
        SCOPED_TRACE(name);
        const std::string path = temp.file(name);
        ASSERT_TRUE(plain(Color4B(250, 0, 0, 255))->saveToFile(path));
        const std::string before = readFile(path);
        RefPtr<Image> big = noise(128, 7);
        // The system stops the process once it writes past 8 KiB into any file.
        EXPECT_EXIT(
            {
                struct rlimit limit {};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 8192;
                setrlimit(RLIMIT_FSIZE, &limit);
                big->saveToFile(path);
                std::exit(0);
            },
            testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_TRUE(readFile(path) == before) << "the target was not touched";
        for (const std::string& entry : entries(temp.path())) std::filesystem::remove(temp.file(entry));
    }
}

TEST_F(ImageSaveTest, AFailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    for (const char* name : kTargets) {
        SCOPED_TRACE(name);
        const std::string path = temp.file(name);
        std::filesystem::create_directories(path + "/inside");  // a directory holds the name
        EXPECT_FALSE(plain(Color4B(0, 250, 0, 255))->saveToFile(path));
        EXPECT_EQ(entries(temp.path()), std::vector<std::string>{name});
        EXPECT_EQ(entries(path), std::vector<std::string>{"inside"});
        std::filesystem::remove_all(path);
    }
}

}  // namespace
