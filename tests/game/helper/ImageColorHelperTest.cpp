/*
 * Checks hue, saturation and brightness changes, first on raw RGBA bytes and then on whole images.
 * The first two tests hand byte arrays to recolourPixels, which writes its result over its input,
 * and compare with fixed colours. The fixture tests go through engine::Image: imageWithHSB changes
 * the picture and returns the same pointer, or null when there are no pixels, and readImageRGBA
 * reads single pixels back. The last test adds a trip through image files with and without alpha.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "ImageColorHelper.h"
#include "engine/base/Log.h"
#include "engine/renderer/Image.h"

namespace {
using Px = std::array<int, 4>;

// Copies the pixel into a byte buffer because recolourPixels works in place. The count of 1 is in
// pixels, not bytes. A table value outside 0 to 255 would wrap in the uint8_t casts.
Px recolour(Px in, int h, int s, int b) {
    uint8_t p[4] = {uint8_t(in[0]), uint8_t(in[1]), uint8_t(in[2]), uint8_t(in[3])};
    ImageColorHelper::recolourPixels(p, 1, h, s, b);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(ImageColorHelper, RecolouringTable) {
    struct Case {
        Px in;
        int h, s, b;
        Px out;
    } cases[] = {
        {{0, 0, 0, 0}, 120, 50, 50, {0, 0, 0, 0}},  // black never changes, alpha included
        {{0, 0, 0, 200}, -90, -100, 100, {0, 0, 0, 200}},
        {{100, 100, 100, 255}, 0, 0, 50, {177, 177, 177, 255}},  // greys follow brightness only
        {{100, 100, 100, 255}, 120, 80, 0, {100, 100, 100, 255}},
        {{255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
        {{255, 0, 0, 255}, 240, 0, 0, {0, 0, 255, 255}},
        {{255, 0, 0, 255}, 60, 0, 0, {254, 255, 0, 255}},
        {{200, 100, 50, 255}, 180, 0, 0, {50, 151, 200, 255}},
        {{200, 100, 50, 255}, 0, 50, 0, {250, 84, 0, 255}},
        {{200, 100, 50, 255}, 0, -100, 0, {125, 125, 125, 255}},
        {{200, 100, 50, 255}, 0, 0, -50, {101, 51, 26, 255}},
        {{100, 50, 0, 255}, 0, 0, 100, {255, 255, 255, 255}},
        {{100, 50, 0, 128}, 0, 0, 100, {128, 128, 128, 128}},  // brightening is scaled by alpha
        // Hue shifts are brought into one turn: a whole turn more or less gives the same colour.
        {{255, 0, 0, 255}, 120 + 720, 0, 0, {0, 255, 0, 255}},
        {{255, 0, 0, 255}, 120 - 1080, 0, 0, {0, 255, 0, 255}},
        {{255, 0, 0, 255}, 360, 0, 0, {255, 0, 0, 255}},
        // A nearly grey pixel (saturation 0) under full saturation: no division by zero.
        {{150, 150, 151, 255}, 0, 100, 0, {150, 150, 255, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recolour(c.in, c.h, c.s, c.b), c.out)
            << c.in[0] << "," << c.in[1] << "," << c.in[2] << "," << c.in[3] << " by " << c.h << "/" << c.s << "/" << c.b;
}

TEST(ImageColorHelper, PixelsAreIndependent) {
    // The black pixel sits in the middle: a loop that stopped at an unchanged pixel would leave
    // the grey after it at 100.
    uint8_t px[12] = {255, 0, 0, 255, 0, 0, 0, 9, 100, 100, 100, 255};
    ImageColorHelper::recolourPixels(px, 3, 120, 0, 50);
    // Red turned by 120 is (0, 255, 0); brightness 50 then lifts a channel half of the way to 255,
    // cut to a whole number: 0 gives 127, and 100 gives 100 + 77.5, so 177.
    const uint8_t expected[12] = {127, 255, 127, 255, 0, 0, 0, 9, 177, 177, 177, 255};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(px[i], expected[i]) << i;
}

namespace {
struct ImageFixture : ::testing::Test {
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    // 2 x 2: red, black / grey, (200, 100, 50) at half alpha.
    engine::Image* makeImage() {
        const uint8_t raw[16] = {255, 0, 0, 255, 0, 0, 0, 255, 100, 100, 100, 255, 200, 100, 50, 128};
        auto* image = engine::Image::create();
        // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(image->initWithRawData(raw, sizeof raw, 2, 2));
        return image;
    }
};
}  // namespace

TEST_F(ImageFixture, RecoloursTheImageInPlace) {
    engine::Image* image = makeImage();
    // A copy, because the recolouring writes into the image's own buffer; a kept pointer would
    // compare the buffer with itself.
    std::vector<uint8_t> before(image->getData(), image->getData() + image->getDataLen());
    EXPECT_EQ(ImageColorHelper::imageWithHSB(image, 0, 0, 0), image);
    EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + image->getDataLen()), before);

    EXPECT_EQ(ImageColorHelper::imageWithHSB(image, 120, 0, 0), image);
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {0, 0}), engine::Color4B(0, 255, 0, 255));
    // Coordinates are cut to whole pixels, so (1.9, 0.2) reads pixel (1, 0), the black one that a
    // hue shift leaves alone.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {1.9f, 0.2f}), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {0, 1}), engine::Color4B(100, 100, 100, 255));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {1, 1}).a, 128);
}

TEST_F(ImageFixture, ReadsOutsideThePictureAndRefusesMissingPixels) {
    engine::Image* image = makeImage();
    // Valid pixels are 0 and 1 on both axes, so 2 is the first one out. NAN needs its own case
    // because every ordered comparison with it is false, so a test such as x < 0 || x >= width
    // would let it through.
    const engine::Vec2 outside[] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1.5f}, {1e9f, 0}, {NAN, 0}};
    for (const auto& p : outside) EXPECT_EQ(ImageColorHelper::readImageRGBA(image, p), engine::Color4B(0, 0, 0, 0)) << p.x;
    // Cutting goes towards zero, so -0.5 still lands on pixel 0, while the -1 above is outside.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {-0.5f, 0}), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(nullptr, {0, 0}), engine::Color4B(0, 0, 0, 0));

    // Capturing has to start before the refused calls, or their message would be missed.
    engine::log::startCapture();
    auto* empty = engine::Image::create();
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty, 10, 0, 0), nullptr);
    EXPECT_EQ(ImageColorHelper::imageWithHSB(nullptr, 10, 0, 0), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("Create PixelData error!"));
    engine::log::stopCapture();
    EXPECT_EQ(ImageColorHelper::readImageRGBA(empty, {0, 0}), engine::Color4B(0, 0, 0, 0));
}

TEST_F(ImageFixture, PicturesFromEveryFileTypeAreRgbaAndRecoloured) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("bandstyle-colour-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Saved from the 2 x 2 fixture and read back: brightening by 100 % turns every colour white,
    // scaled by its alpha (opaque where the file has none).
    struct Case {
        const char* file;
        bool keepAlpha;
        engine::Color4B halfAlphaPixel;  // pixel (1, 1) after the brightening
    };
    const Case cases[] = {
        {"rgba.png", true, {128, 128, 128, 128}},
        {"rgb.png", false, {255, 255, 255, 255}},
        {"photo.jpg", false, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        // The second argument drops the alpha, so the pixel saved at alpha 128 comes back opaque
        // and brightens to 255 instead of 128.
        ASSERT_TRUE(makeImage()->saveToFile(path, !c.keepAlpha));
        auto* image = engine::Image::create();
        ASSERT_TRUE(image->initWithImageFile(path));
        EXPECT_EQ(ImageColorHelper::imageWithHSB(image, 0, 0, 100), image);
        // JPEG may alter the red slightly, but full brightness takes it to white all the same, so
        // an exact comparison holds for the three files.
        EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {0, 0}), engine::Color4B(255, 255, 255, 255));
        EXPECT_EQ(ImageColorHelper::readImageRGBA(image, {1, 1}), c.halfAlphaPixel);
    }
    fs::remove_all(dir);
}
