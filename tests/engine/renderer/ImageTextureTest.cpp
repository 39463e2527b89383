/*
 * Follows a picture from encoded bytes to the screen: decoding and saving through Image, upload
 * and sampling through Texture2D, and sharing, byte counting and background loading through
 * TextureCache. The tests write their own files into the fixture's temporary folder, damage or
 * delete some of them, and check what comes back. Background loads answer through the engine
 * thread's queue, which drainUntil empties on the test's own thread. Log echo is switched off
 * where failures are provoked and has to be switched on again afterwards.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "GLTestSupport.h"

using namespace engine;
using enginetest::colorNear;

namespace {
// A 4 x 2 picture whose pixels are all different: red row over a row of partial alphas.
std::vector<uint8_t> samplePixels() {
    // The first row is opaque and the second has alphas 128, 0, 4 and 90. The white pixel at alpha
    // 0 shows whether colour survives under full transparency.
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255,
            200, 100, 50, 128, 255, 255, 255, 0, 1, 2, 3, 4, 90, 90, 90, 90};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT needs a void function and returns from this one alone: the test is marked failed but
    // its body goes on.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Runs what worker threads post to the engine thread until want callbacks have come in.
void drainUntil(const std::atomic<int>& count, int want) {
    // The limit on spins ends the loop when a callback does not come, so the caller must check the
    // count afterwards.
    for (int spins = 0; spins < 200000 && count.load() < want; ++spins) {
        // Posted callbacks run inside this call, on the thread that called drainUntil.
        EngineThread::drain();
        std::this_thread::yield();
    }
}
}  // namespace

class ImageTest : public enginetest::GLTest {};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto px = samplePixels();
    RefPtr<Image> img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 4, 2));
    // Pixel (3, 1) is the last of the eight: (1 * 4 + 3) * 4 = byte 28 of the data.
    EXPECT_EQ(img->getPixel(3, 1), Color4B(90, 90, 90, 90));
    EXPECT_EQ(img->getPixel(4, 0), Color4B(0, 0, 0, 0));  // outside
    img->setPixel(1, 0, Color4B(7, 8, 9, 10));
    img->setPixel(-1, 0, Color4B(1, 1, 1, 1));  // ignored
    ASSERT_TRUE(img->saveToFile("a.png", false));

    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("a.png")));
    EXPECT_EQ(back->getFileType(), Image::Format::PNG);
    EXPECT_TRUE(back->hasAlpha());
    ASSERT_EQ(back->getWidth(), 4);
    ASSERT_EQ(back->getHeight(), 2);
    // Pixel (1, 0) starts at byte 4, so the expected bytes get the same change as setPixel made.
    px[4] = 7, px[5] = 8, px[6] = 9, px[7] = 10;
    // Comparing the whole buffer also proves that the write at x = -1 touched nothing and that the
    // colour under alpha 0 was kept.
    EXPECT_EQ(std::memcmp(back->getData(), px.data(), px.size()), 0);

    // Without alpha: an RGB file, read back opaque.
    ASSERT_TRUE(img->saveToFile("rgb.png"));
    ASSERT_TRUE(back->initWithImageFile(temp.file("rgb.png")));
    // This pixel had alpha 128. Its colour comes back unchanged, so alpha was dropped and not
    // blended into it.
    EXPECT_EQ(back->getPixel(0, 1), Color4B(200, 100, 50, 255));
}

TEST_F(ImageTest, JpegSavesWithoutAlphaAndDecodesToRgba) {
    std::vector<uint8_t> px(16 * 16 * 4);
    // The alpha of 40 must leave no trace: JPEG has no alpha, and the picture has to read back
    // opaque with its colour not darkened.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 250, px[i + 1] = 10, px[i + 2] = 10, px[i + 3] = 40;
    RefPtr<Image> img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 16, 16));
    ASSERT_TRUE(img->saveToFile(temp.file("a.jpg")));
    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("a.jpg")));
    EXPECT_EQ(back->getFileType(), Image::Format::JPG);
    EXPECT_FALSE(back->hasAlpha());
    // JPEG is lossy, hence the tolerance of 6 per channel.
    EXPECT_TRUE(colorNear(back->getPixel(8, 8), Color4B(250, 10, 10, 255), 6));
}

TEST_F(ImageTest, OtherPngLayoutsBecomeRgba8) {
    // Grey and 16-bit files written through libpng itself.
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<uint8_t> data;  // one pixel
        Color4B expected;
    } cases[] = {
        {"grey", PNG_FORMAT_GRAY, {77}, Color4B(77, 77, 77, 255)},
        {"grey alpha", PNG_FORMAT_GA, {77, 128}, Color4B(77, 77, 77, 128)},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3}, Color4B(1, 2, 3, 255)},
    };
    for (const Case& c : cases) {
        png_image image;
        // libpng's simplified interface expects the structure zeroed before the version and the
        // other fields are set.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 1;
        image.height = 1;
        image.format = c.format;
        std::string path = temp.file(std::string(c.name) + ".png");
        // The zeros ask for no conversion to 8 bits and for a row stride worked out from the
        // width. None of these formats has a colour map, hence the null.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, c.data.data(), 0, nullptr)) << c.name;
        RefPtr<Image> img = Image::create();
        ASSERT_TRUE(img->initWithImageFile(path)) << c.name;
        EXPECT_EQ(img->getPixel(0, 0), c.expected) << c.name;
    }
}

TEST_F(ImageTest, BadInputFailsCleanly) {
    log::setEcho(false);
    auto px = samplePixels();
    RefPtr<Image> img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 4, 2));
    ASSERT_TRUE(img->saveToFile("good.png", false));
    FILE* f = std::fopen(temp.file("good.png").c_str(), "rb");
    std::string bytes(4096, '\0');
    // The buffer is larger than this tiny file needs and is cut to the count that was read.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // The first half still has the PNG signature, so this file cannot be turned away by its first
    // bytes alone; the decoder has to notice the missing rest.
    writeBytes(temp.file("truncated.png"), bytes.substr(0, bytes.size() / 2));
    writeBytes(temp.file("garbage.png"), "not a picture at all");
    // Starts like a JPEG and goes on with nonsense. The space ends the hex escape, which would
    // otherwise take in the b of broken as another digit. The length is 4 marker bytes plus 7
    // characters.
    writeBytes(temp.file("fake.jpg"), std::string("\xFF\xD8\xFF\xE0 broken", 11));
    for (const char* name : {"missing.png", "truncated.png", "garbage.png", "fake.jpg"}) {
        RefPtr<Image> bad = Image::create();
        EXPECT_FALSE(bad->initWithImageFile(temp.file(name))) << name;
    }
    RefPtr<Image> raw = Image::create();
    // A 4 x 2 picture needs 4 * 2 * 4 = 32 bytes and gets 31.
    EXPECT_FALSE(raw->initWithRawData(px.data(), px.size() - 1, 4, 2));  // too short
    // The length is right here; it is the 16, where the premultiplied test passes 8, that is
    // refused.
    EXPECT_FALSE(raw->initWithRawData(px.data(), px.size(), 4, 2, 16));
    EXPECT_FALSE(img->saveToFile("picture.bmp"));
    // Saving does not create missing folders.
    EXPECT_FALSE(img->saveToFile(temp.file("no/such/dir/a.png")));
    log::setEcho(true);
}

// A header may claim any size: pictures beyond 16384 a side or 4096 x 4096 in all are refused
// before anything is allocated for them; up to the limits they decode.
TEST_F(ImageTest, OversizedPicturesAreRefusedFromTheirHeader) {
    log::setEcho(false);
    // The log is captured so that the reason for a refusal can be checked, not just the failure.
    log::startCapture();
    auto saved = [&](const char* name, int w, int h) {
        std::vector<uint8_t> px(size_t(w) * h * 4, 200);
        RefPtr<Image> img = Image::create();
        EXPECT_TRUE(img->initWithRawData(px.data(), px.size(), w, h));
        EXPECT_TRUE(img->saveToFile(temp.file(name), false));
        FILE* f = std::fopen(temp.file(name).c_str(), "rb");
        // One MiB is plenty, as the pictures saved here have a single colour and compress well.
        std::string bytes(1 << 20, '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        return bytes;
    };
    // Writes v with its highest byte first, as PNG stores numbers: 4097 becomes 00 00 10 01.
    auto be32 = [](std::string& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    // PNG: width and height at 16 and 20, in the IHDR chunk whose CRC (at 29) covers bytes 12-28.
    auto png = [&](uint32_t w, uint32_t h) {
        std::string b = saved("small.png", 2, 2);
        be32(b, 16, w);
        be32(b, 20, h);
        // The checksum is worked out again after the edit; with a stale one the file could be
        // refused as corrupt before its size mattered. This is the usual CRC-32: start with all
        // ones, end with the bits inverted.
        uint32_t crc = 0xFFFFFFFFu;
        // These 17 bytes are the 4-byte chunk type and the 13 bytes of IHDR data.
        for (size_t i = 12; i < 29; ++i) {
            crc ^= uint8_t(b[i]);
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in just for a set bit.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        be32(b, 29, ~crc);
        return b;
    };
    // JPEG: height and width follow the SOF0 marker's length and precision.
    auto jpeg = [&](uint16_t w, uint16_t h) {
        std::string b = saved("small.jpg", 2, 2);
        size_t sof = b.find("\xFF\xC0");
        EXPECT_NE(sof, std::string::npos);
        // Two marker bytes, two length bytes and one precision byte put the height at sof + 5 and
        // the width at sof + 7, high byte first: 65000 is written as FD E8.
        b[sof + 5] = char(h >> 8), b[sof + 6] = char(h & 0xFF), b[sof + 7] = char(w >> 8), b[sof + 8] = char(w & 0xFF);
        return b;
    };
    // The cases reach the two limits separately. 4097 x 4097 is 16785409 pixels, over the 16777216
    // allowed in all, though its sides are within range; 16385 x 1 is small in all but one too
    // long on a side.
    struct Case {
        const char* name;
        std::string bytes;
    } refused[] = {{"png 4097 x 4097", png(4097, 4097)}, {"png 16385 x 1", png(16385, 1)},
                   {"jpeg 4097 x 4097", jpeg(4097, 4097)}, {"jpeg 65000 x 65000", jpeg(65000, 65000)}};
    for (const Case& c : refused) {
        // Cleared for each case, or the message of an earlier refusal would satisfy the check
        // below.
        log::clearCaptured();
        RefPtr<Image> img = Image::create();
        EXPECT_FALSE(img->initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size())) << c.name;
        // The data behind these headers is that of a 2 x 2 picture and might fail to decode
        // anyway. The message shows that the size was the reason.
        EXPECT_TRUE(log::capturedContains("pixels refused")) << c.name;
    }
    // Exactly at the side limit, so it has to decode.
    const std::string wide = saved("wide.png", 16384, 1);
    RefPtr<Image> img = Image::create();
    EXPECT_TRUE(img->initWithImageData(reinterpret_cast<const uint8_t*>(wide.data()), wide.size()));
    EXPECT_EQ(img->getWidth(), 16384);
    log::stopCapture();
    log::clearCaptured();
    log::setEcho(true);
}

TEST_F(ImageTest, PremultipliedPixelsAreSavedStraight) {
    // A read-back pixel (100, 50, 0) at alpha 128 is (199, 100, 0) straight; reloaded and
    // premultiplied on upload it is the same pixel again.
    uint8_t px[4] = {100, 50, 0, 128};
    RefPtr<Image> img = Image::create();
    // The final true says that the colours are already multiplied by alpha, so saving has to
    // divide it out again.
    ASSERT_TRUE(img->initWithRawData(px, 4, 1, 1, 8, true));
    ASSERT_TRUE(img->saveToFile("p.png", false));
    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("p.png")));
    // 100 * 255 / 128 is 199.2 and 50 * 255 / 128 is 99.6, which round to 199 and 100.
    EXPECT_EQ(back->getPixel(0, 0), Color4B(199, 100, 0, 128));
    // The way back: 199 * 128 / 255 is 99.9 and gives 100, and 100 * 128 / 255 is 50.2 and gives
    // 50. The round trip therefore loses nothing for this pixel.
    EXPECT_EQ(premultiply(199, 128), 100);
    EXPECT_EQ(premultiply(100, 128), 50);
}

class TextureTest : public enginetest::GLTest {};

TEST_F(TextureTest, SizesFilteringAndMipmaps) {
    // Mipmaps are expected just where both sides are powers of two, and 1 x 1 counts as such. In
    // the last two cases one side, 48 or 3, is not, and generateMipmap must return false.
    struct Case {
        int w, h;
        bool mipmaps;
    } cases[] = {{64, 32, true}, {1, 1, true}, {48, 32, false}, {32, 3, false}};
    for (const Case& c : cases) {
        RefPtr<Texture2D> t = solidTexture(c.w, c.h, Color4B::WHITE);
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getContentSize(), Size(float(c.w), float(c.h)));
        EXPECT_EQ(t->getTexParameters().wrapS, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
        EXPECT_TRUE(t->isAntiAlias());
        EXPECT_EQ(t->generateMipmap(), c.mipmaps) << c.w << "x" << c.h;
        EXPECT_EQ(t->hasMipmaps(), c.mipmaps);
        // Switching to nearest sampling must keep using the mipmap levels where they exist, so the
        // expected filter depends on the case.
        t->setAliasTexParameters();
        EXPECT_FALSE(t->isAntiAlias());
        EXPECT_EQ(t->getTexParameters().minFilter,
                  static_cast<GLenum>(c.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST));
    }
    RefPtr<Texture2D> t = Texture2D::create();
    uint8_t four[4] = {};
    // 2 x 2 pixels need 16 bytes and get 4.
    EXPECT_FALSE(t->initWithData(four, 4, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));  // too short
    EXPECT_FALSE(t->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 0, 2, Size(0, 2)));
}

TEST_F(TextureTest, NearestAndLinearSamplingDiffer) {
    // Two texels, black and white, stretched over 64 pixels.
    uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    RefPtr<Texture2D> t = Texture2D::create();
    ASSERT_TRUE(t->initWithData(px, 8, Texture2D::PixelFormat::RGBA8888, 2, 1, Size(2, 1)));
    clearScreen();
    drawQuad(t, Rect(0, 0, 64, 64), Color4B::WHITE, BlendFunc::DISABLE);
    // Rendered before the filter changes: the filter belongs to the texture, so a draw still
    // waiting would be sampled with the new one.
    renderer->render();
    Color4B linear = screenPixel(30, 10);
    t->setAliasTexParameters();
    drawQuad(t, Rect(0, 0, 64, 64), Color4B::WHITE, BlendFunc::DISABLE);
    renderer->render();
    Color4B nearest = screenPixel(30, 10);
    // The centre of pixel 30 is at 30.5 / 64 * 2 = 0.95 texels. The texel centres lie at 0.5 and
    // 1.5, so linear sampling takes about 45% white, near 116. Nearest sampling picks texel 0,
    // which is black.
    EXPECT_GT(linear.r, 100);
    EXPECT_LT(linear.r, 160);
    EXPECT_EQ(nearest.r, 0);
}

class TextureCacheTest : public enginetest::GLTest {
protected:
    // The base set-up comes first because it creates the view and points the file paths at the
    // temporary folder.
    void SetUp() override {
        GLTest::SetUp();
        auto px = samplePixels();
        RefPtr<Image> img = Image::create();
        ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 4, 2));
        ASSERT_TRUE(img->saveToFile(temp.file("a.png"), false));
        ASSERT_TRUE(img->saveToFile(temp.file("b.png"), false));
        // Has a picture's name but no picture in it, for the loads that must fail.
        writeBytes(temp.file("broken.png"), "broken");
        log::setEcho(false);
    }
    void TearDown() override {
        log::setEcho(true);
        GLTest::TearDown();
    }
};

TEST_F(TextureCacheTest, AddLookUpAndRemove) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("a.png");  // resolved against the resource root
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 4);
    // The bare name and the full path lead to one entry, so the pointers must match.
    EXPECT_EQ(cache->addImage(temp.file("a.png")), a);  // same file, same texture
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey(temp.file("a.png")), a);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);

    RefPtr<Image> img = Image::create();
    auto px = samplePixels();
    img->initWithRawData(px.data(), px.size(), 4, 2);
    Texture2D* k = cache->addImage(img, "made");
    ASSERT_NE(k, nullptr);
    // A key already in use returns its existing texture.
    EXPECT_EQ(cache->addImage(img, "made"), k);
    EXPECT_EQ(cache->getTextureForKey("made"), k);
    // The two are a.png, counted once for both its names, and made. The failed loads left no
    // entry.
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // The RefPtr is a second holder besides the cache, which is what keeps b.png through
    // removeUnusedTextures. The plain pointers a and k must not be used after that call.
    RefPtr<Texture2D> kept = cache->addImage("b.png");
    cache->removeUnusedTextures();  // a and made are held only by the cache
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("b.png"), kept.get());
    cache->removeTexture(kept);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    // The one reference left is kept itself, so the cache has released its own.
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // still alive for its holder
    cache->addImage(img, "made");
    cache->removeTextureForKey("made");
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// The total is kept as entries come and go: every way in and out moves it by the texture's pixels.
TEST_F(TextureCacheTest, TheByteTotalFollowsAddsAndRemovals) {
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Image> square = Image::create();
    const std::vector<uint8_t> px(3 * 3 * 4, 200);
    ASSERT_TRUE(square->initWithRawData(px.data(), px.size(), 3, 3));
    // The sizes differ, 32 and 36 bytes, so the total tells which texture was counted or taken
    // off: 68 for both, 100 with b.png added, and 32 once b.png is alone.
    const size_t kPicture = 4 * 2 * 4, kSquare = 3 * 3 * 4;
    EXPECT_EQ(cache->getTotalBytes(), 0u);

    ASSERT_NE(cache->addImage("a.png"), nullptr);
    ASSERT_NE(cache->addImage(square, "made"), nullptr);
    EXPECT_EQ(cache->getTotalBytes(), kPicture + kSquare);
    // Asked again, missing or broken: nothing more.
    cache->addImage(temp.file("a.png"));
    cache->addImage(square, "made");
    cache->addImage("missing.png");
    cache->addImage("broken.png");
    EXPECT_EQ(cache->getTotalBytes(), kPicture + kSquare);

    RefPtr<Texture2D> kept = cache->addImage("b.png");
    EXPECT_EQ(cache->getTotalBytes(), 2 * kPicture + kSquare);
    cache->removeUnusedTextures();  // a and made are held only by the cache
    EXPECT_EQ(cache->getTotalBytes(), kPicture);
    cache->removeTexture(kept);
    EXPECT_EQ(cache->getTotalBytes(), 0u);
    cache->removeTexture(kept);  // no longer cached: nothing to take off
    cache->removeTextureForKey("b.png");
    EXPECT_EQ(cache->getTotalBytes(), 0u);

    cache->addImage(square, "made");
    cache->addImage("b.png");
    cache->removeTextureForKey("b.png");  // by name, resolved to its full path
    EXPECT_EQ(cache->getTotalBytes(), kSquare);
    cache->addImage("a.png");
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTotalBytes(), 0u);
}

// A frame cycle asks for the same names every tick: a name answered once is answered again from
// the cache without the disk, until its texture goes or the file search changes.
TEST_F(TextureCacheTest, NamesAskedAgainSkipTheDiskUntilTheTextureOrTheSearchChanges) {
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    // The FileUtils instance is shared, so the search paths are saved here and put back at the end
    // for the tests that follow.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    // With the file gone, the next calls can succeed only from what the cache remembers.
    std::filesystem::remove(temp.file("a.png"));
    EXPECT_EQ(cache->addImage("a.png"), a) << "a hit: the file is not looked for again";
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    cache->removeTexture(a);
    // Removing the texture must also drop the remembered name, or this would still answer with the
    // old pointer.
    EXPECT_EQ(cache->addImage("a.png"), nullptr) << "once the texture is gone the file is looked for";

    // The same name in two search folders, of different sizes.
    std::filesystem::create_directories(temp.file("one"));
    std::filesystem::create_directories(temp.file("two"));
    // This copy is 4 pixels wide and the one in two/ is 1 pixel wide, so the width shows which
    // folder was used.
    std::filesystem::copy_file(temp.file("b.png"), temp.file("one/s.png"));
    RefPtr<Image> small = Image::create();
    const uint8_t px[4] = {255, 0, 0, 255};
    ASSERT_TRUE(small->initWithRawData(px, 4, 1, 1));
    ASSERT_TRUE(small->saveToFile(temp.file("two/s.png"), false));
    files->setSearchPaths({"one/"});
    Texture2D* one = cache->addImage("s.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getPixelsWide(), 4);
    files->setSearchPaths({"two/"});
    Texture2D* two = cache->addImage("s.png");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getPixelsWide(), 1) << "the changed search is followed";
    EXPECT_EQ(cache->getTextureForKey("s.png"), two);
    files->setSearchPaths({"one/"});
    // The first texture is still cached under its full path, so going back to the old search finds
    // the same object.
    EXPECT_EQ(cache->addImage("s.png"), one);
    cache->removeAllTextures();
    // After removeAllTextures the name has to be looked up and loaded again. The pointer is not
    // compared with one, which the cache has let go.
    EXPECT_NE(cache->addImage("s.png"), nullptr);
    files->setSearchPaths(searchPaths);
}

TEST_F(TextureCacheTest, AsyncLoadsCallBackOnTheEngineThreadEveryTime) {
    TextureCache* cache = TextureCache::getInstance();
    std::atomic<int> calls{0};
    std::vector<std::pair<std::string, Texture2D*>> got;
    std::thread::id engineThread = std::this_thread::get_id();
    bool allOnEngineThread = true;
    auto record = [&](const std::string& name) {
        // The name is copied because the callback outlives this call. The rest is held by
        // reference, so the callbacks have to arrive before the test returns.
        return [&, name](Texture2D* t) {
            allOnEngineThread = allOnEngineThread && std::this_thread::get_id() == engineThread;
            got.emplace_back(name, t);
            // Raised last, so that a caller who sees the new count also finds the result stored.
            ++calls;
        };
    };
    cache->addImageAsync("a.png", record("a1"));
    cache->addImageAsync("a.png", record("a2"));  // asked twice: called back twice
    cache->addImageAsync("broken.png", record("broken"));
    cache->addImageAsync("missing.png", record("missing"));
    EXPECT_EQ(calls.load(), 0);  // never inline
    drainUntil(calls, 4);
    // Fatal, because the checks below read the results of these four calls.
    ASSERT_EQ(calls.load(), 4);
    EXPECT_TRUE(allOnEngineThread);
    // Results are looked up by name because the order in which the loads finish is not fixed.
    std::map<std::string, Texture2D*> byName(got.begin(), got.end());
    ASSERT_NE(byName["a1"], nullptr);
    EXPECT_EQ(byName["a1"], byName["a2"]);
    EXPECT_EQ(byName["a1"], cache->getTextureForKey("a.png"));
    EXPECT_EQ(byName["broken"], nullptr);
    EXPECT_EQ(byName["missing"], nullptr);

    // Already cached: still a later callback, with the cached texture.
    cache->addImageAsync("a.png", record("again"));
    // Even a texture that is ready must not call back from inside addImageAsync; the answer waits
    // for the next drain.
    EXPECT_EQ(calls.load(), 4);
    drainUntil(calls, 5);
    EXPECT_EQ(got.back().second, byName["a1"]);
}

TEST_F(TextureCacheTest, LoadsOutstandingWhenTheCacheGoesStillAnswerWithNull) {
    std::atomic<int> calls{0};
    // A non-null marker that is not dereferenced. A final null can then come only from the
    // callback.
    Texture2D* result = reinterpret_cast<Texture2D*>(1);
    TextureCache::getInstance()->addImageAsync("b.png", [&](Texture2D* t) {
        result = t;
        ++calls;
    });
    // Nothing has been drained since the request, so the callback cannot have run yet, and it has
    // to be answered without a cache.
    TextureCache::destroyInstance();
    drainUntil(calls, 1);
    EXPECT_EQ(calls.load(), 1);
    // Whether or not the decode had finished, the answer comes with the cache gone: null.
    EXPECT_EQ(result, nullptr);
}
