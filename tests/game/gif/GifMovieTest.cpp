#include <gtest/gtest.h>
#include <gif_lib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "Component/extend/gif/GIFMovie.h"
#include "GifFixture.h"
#include "engine/base/Log.h"
#include "tests/support/ExpectAsserts.h"

using namespace gif_fixture;
namespace fs = std::filesystem;

namespace {

// Entry i of the ramp map, as the canvas holds it.
Rgba ramp(int i) { return Rgba(255, uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)); }
const Rgba kClear;  // transparent black

std::unique_ptr<GIFMovie> decode(const File& f) {
    const std::vector<uint8_t> bytes = encode(f);
    EXPECT_FALSE(bytes.empty()) << "the encoder refused the fixture";
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->initWithData(bytes.data(), bytes.size())) return nullptr;
    return movie;
}

std::vector<Rgba> row(const Bitmap* bm, uint32_t y = 0) {
    std::vector<Rgba> out;
    if (bm == nullptr || !bm->isValid()) return out;
    for (uint32_t x = 0; x < bm->m_width; ++x) out.push_back(*bm->getAddr(x, y));
    return out;
}

std::vector<Rgba> pixels(const Bitmap* bm) {
    if (bm == nullptr || !bm->isValid()) return {};
    return std::vector<Rgba>(bm->getRGBA(), bm->getRGBA() + bm->getPixelLenth());
}

std::string show(const std::vector<Rgba>& px) {
    std::string s;
    for (const Rgba& p : px)
        s += "(" + std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue) + "," +
             std::to_string(p.alpha) + ")";
    return s;
}

Frame withControl(Frame fr, int disposal, int transparent = -1) {
    fr.disposal = disposal;
    fr.transparent = transparent;
    return fr;
}

// Gives the tests the decoded file, to build damage giflib's encoder cannot write.
class OpenGIFMovie : public GIFMovie {
public:
    using GIFMovie::gifFile;
};

}  // namespace

TEST(GifBitmap, EraseColorPremultipliesTranslucentColours) {
    struct Case {
        Rgba in, out;
    } cases[] = {
        {Rgba(128, 200, 100, 0), Rgba(128, 100, 50, 0)},
        {Rgba(255, 200, 100, 7), Rgba(255, 200, 100, 7)},
        {Rgba(0, 200, 100, 50), Rgba(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Bitmap bm;
        bm.m_width = 3;
        bm.m_hight = 2;
        ASSERT_TRUE(bm.allocateBitmap());
        bm.eraseColor(c.in);
        EXPECT_EQ(show(pixels(&bm)), show(std::vector<Rgba>(6, c.out)));
    }
}

TEST(GifBitmap, AllocationRulesSwapAndDebugPicture) {
    engine::resetAssertFailureCount();
    enginetest::ExpectAsserts expect(2);
    Bitmap empty;
    EXPECT_FALSE(empty.allocateBitmap());  // 0 x 0
    Bitmap a;
    a.m_width = 2;
    a.m_hight = 3;
    EXPECT_TRUE(a.allocateBitmap());
    Rgba* first = a.getRGBA();
    EXPECT_FALSE(a.allocateBitmap());  // already has pixels: kept, not leaked
    EXPECT_EQ(a.getRGBA(), first);
    EXPECT_EQ(engine::assertFailureCount(), 2);
    EXPECT_EQ(a.getAddr(1, 2), first + 5);

    Bitmap b;
    a.swap(b);
    EXPECT_FALSE(a.hasData());
    EXPECT_EQ(a.m_width, 0u);
    EXPECT_EQ(b.getRGBA(), first);
    EXPECT_EQ(b.m_width, 2u);
    EXPECT_EQ(b.m_hight, 3u);
    b.resetBitmap();
    EXPECT_FALSE(b.isValid());

    std::unique_ptr<Bitmap> dbg(Bitmap::getDebugBitmap());
    ASSERT_TRUE(dbg->isValid());
    EXPECT_EQ(*dbg->getAddr(63, 19), Rgba(255, 255, 0, 0));
    EXPECT_EQ(*dbg->getAddr(0, 20), Rgba(255, 0, 255, 0));
    EXPECT_EQ(*dbg->getAddr(5, 39), Rgba(255, 0, 255, 0));
    EXPECT_EQ(*dbg->getAddr(9, 40), Rgba(255, 0, 0, 255));
    EXPECT_EQ(*dbg->getAddr(63, 63), Rgba(255, 0, 0, 255));
}

TEST(GifDecoder, FrameDurationsFromGraphicsControl) {
    struct Case {
        const char* name;
        bool noControl;
        std::vector<std::vector<uint8_t>> raw;
        int delay;
        uint32_t ms;
    } cases[] = {
        {"no control block", true, {}, 0, 50},
        {"3-byte block", false, {{0, 100, 0}}, 0, 50},
        {"delay 0", false, {}, 0, 50},
        {"delay 3", false, {}, 3, 50},
        {"delay 4", false, {}, 4, 50},
        {"delay 5", false, {}, 5, 50},
        {"delay 7", false, {}, 7, 70},
        {"delay 100", false, {}, 100, 1000},
        {"delay 65535", false, {}, 65535, 655350},
        {"first block decides", false, {{0, 7, 0, 0}, {0, 100, 0, 0}}, 0, 70},
    };
    File f;
    f.width = f.height = 1;
    f.globalMap = rampMap(4);
    for (const Case& c : cases) {
        Frame fr = solid(0, 0, 1, 1, 1);
        fr.noControl = c.noControl;
        fr.rawControl = c.raw;
        fr.delay = c.delay;
        f.frames.push_back(fr);
    }
    auto movie = decode(f);
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->getGifCount(), int(std::size(cases)));
    uint32_t total = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GifFrame frame = movie->getGifFrameByIndex(int(i));
        EXPECT_EQ(frame.m_frameData.m_duration, cases[i].ms) << cases[i].name;
        EXPECT_EQ(frame.m_frameData.m_index, i);
        total += cases[i].ms;
    }
    EXPECT_EQ(movie->duration(), total);
    EXPECT_EQ(movie->width(), 1u);
    EXPECT_FALSE(movie->isOpaque());
}

TEST(GifDecoder, TimeChoosesFrameAndWrapsAtDuration) {
    File f;
    f.width = f.height = 2;
    f.globalMap = rampMap();
    for (int i = 0; i < 3; ++i) f.frames.push_back(solid(0, 0, 2, 2, uint8_t(10 + i)));  // 100 ms each
    auto movie = decode(f);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->duration(), 300u);

    struct Step {
        uint32_t ms;
        bool append;
        bool changed;
        int frame;
    } steps[] = {
        {0, false, true, 0},    {100, false, false, 0}, {100, false, false, 0},
        {101, false, true, 1},  {200, false, false, 1}, {201, false, true, 2},
        {300, false, false, 2}, {301, false, true, 0},  {400, false, false, 0},  // wraps to 100
        {1, true, true, 1},                                                      // 101
        {150, true, true, 2},                                                    // 251
    };
    for (const Step& s : steps) {
        const bool changed = s.append ? movie->appendTime(s.ms) : movie->setTime(s.ms);
        EXPECT_EQ(changed, s.changed) << (s.append ? "+" : "") << s.ms;
        EXPECT_EQ(movie->getCurrentIndex(), s.frame) << s.ms;
        EXPECT_EQ(show(row(movie->bitmap())), show({ramp(10 + s.frame), ramp(10 + s.frame)})) << s.ms;
    }
}

TEST(GifDecoder, DisposalMethods) {
    // Canvas 4 x 1: frame 0 paints index 1 everywhere, frame 1 paints index 2 on x = 1..2 with
    // the disposal under test, frame 2 follows. Background index 9 is the painting colour.
    const Frame lookThrough = withControl(Frame{0, 0, 4, 1, {0, 0, 0, 3}}, 0, 0);  // draws only x = 3
    const Frame covering = solid(1, 0, 2, 1, 4);
    const Frame besides = solid(2, 0, 2, 1, 4);
    const Rgba bg = ramp(9), c1 = ramp(1), c2 = ramp(2), c3 = ramp(3), c4 = ramp(4);
    struct Case {
        int disposal;
        Frame next;
        std::vector<Rgba> expected;
    } cases[] = {
        {0, lookThrough, {c1, c2, c2, c3}}, {1, lookThrough, {c1, c2, c2, c3}}, {2, lookThrough, {c1, bg, bg, c3}},
        {3, lookThrough, {c1, c1, c1, c3}}, {2, covering, {c1, c4, c4, c1}},    {3, covering, {c1, c4, c4, c1}},
        {2, besides, {c1, bg, c4, c4}},     {3, besides, {c1, c1, c4, c4}},     {0, besides, {c1, c2, c4, c4}},
    };
    for (const Case& c : cases) {
        File f;
        f.width = 4;
        f.globalMap = rampMap();
        f.background = 9;
        f.frames = {solid(0, 0, 4, 1, 1), withControl(solid(1, 0, 2, 1, 2), c.disposal), c.next};
        const std::string label = "disposal " + std::to_string(c.disposal) + " then x=" + std::to_string(c.next.left);

        auto stepped = decode(f);
        ASSERT_TRUE(stepped);
        EXPECT_EQ(show(row(stepped->getGifFrameByIndex(1).m_bm)), show({c1, c2, c2, c1})) << label;
        EXPECT_EQ(show(row(stepped->getGifFrameByIndex(2).m_bm)), show(c.expected)) << label;
        // Jumping straight to frame 2 skips drawing frames that would be cleared: same picture.
        auto jumped = decode(f);
        EXPECT_EQ(show(row(jumped->getGifFrameByIndex(2).m_bm)), show(c.expected)) << label << " (jump)";
    }
}

TEST(GifDecoder, GoingBackRedrawsFromErasedCanvas) {
    File f;
    f.width = 6;
    f.globalMap = rampMap();
    f.background = 9;
    for (int i = 0; i < 6; ++i) f.frames.push_back(withControl(solid(i, 0, 1, 1, uint8_t(20 + i)), 1));
    auto movie = decode(f);
    ASSERT_TRUE(movie);
    EXPECT_EQ(show(row(movie->getGifFrameByIndex(5).m_bm)),
              show({ramp(20), ramp(21), ramp(22), ramp(23), ramp(24), ramp(25)}));
    EXPECT_EQ(show(row(movie->getGifFrameByIndex(1).m_bm)),
              show({ramp(20), ramp(21), ramp(9), ramp(9), ramp(9), ramp(9)}));
    // The same frame again leaves the canvas alone.
    movie->getGifFrameByIndex(1).m_bm->getAddr(5, 0)->setColor(1, 2, 3, 4);
    EXPECT_EQ(*movie->getGifFrameByIndex(1).m_bm->getAddr(5, 0), Rgba(1, 2, 3, 4));
}

TEST(GifDecoder, ColourLookups) {
    auto twoFrames = [](Frame second, std::vector<Color> global = rampMap(), int background = 0) {
        File f;
        f.width = 2;
        f.globalMap = std::move(global);
        f.background = background;
        f.frames = {solid(0, 0, 2, 1, 1), std::move(second)};
        return f;
    };
    File bgOutside;  // background index 7 with a 2-colour global map
    bgOutside.width = 2;
    bgOutside.globalMap = rampMap(2);
    bgOutside.background = 7;
    bgOutside.frames = {solid(0, 0, 1, 1, 1)};
    File noGlobal;  // nothing to erase with: transparent black
    noGlobal.width = 2;
    Frame local = solid(1, 0, 1, 1, 1);
    local.localMap = rampMap(2);
    noGlobal.frames = {local};
    Frame outsideLocal = solid(0, 0, 2, 1, 3);  // index 3 past a 2-colour local map
    outsideLocal.pixels = {3, 0};
    outsideLocal.localMap = {{50, 60, 70}, {80, 90, 100}};

    struct Case {
        const char* name;
        File file;
        int frame;
        std::vector<Rgba> expected;
    } cases[] = {
        {"transparent pixel keeps the canvas",
         twoFrames(withControl(Frame{0, 0, 2, 1, {5, 6}}, 0, 5)),
         1,
         {ramp(1), ramp(6)}},
        {"index 255 of a 256-colour map", twoFrames(Frame{0, 0, 2, 1, {255, 0}}), 1, {ramp(255), ramp(0)}},
        {"index past the local map keeps the canvas", twoFrames(outsideLocal), 1, {ramp(1), Rgba(255, 50, 60, 70)}},
        // A 2-colour map codes pixels in 2 bits: indexes 2 and 3 can be written but have no colour.
        {"index past the global map keeps the canvas",
         twoFrames(Frame{0, 0, 2, 1, {2, 3}}, rampMap(2)),
         1,
         {ramp(1), ramp(1)}},
        {"background past the global map erases to transparent black", bgOutside, 0, {ramp(1), kClear}},
        {"no global map erases to transparent black", noGlobal, 0, {kClear, ramp(1)}},
    };
    for (const Case& c : cases) {
        auto movie = decode(c.file);
        ASSERT_TRUE(movie) << c.name;
        EXPECT_EQ(show(row(movie->getGifFrameByIndex(c.frame).m_bm)), show(c.expected)) << c.name;
    }
}

TEST(GifDecoder, PaintingColourBelongsToEachDecoder) {
    File red;  // opaque first frame over a global map: erased with background entry 9
    red.width = 2;
    red.globalMap = rampMap();
    red.background = 9;
    red.frames = {solid(0, 0, 1, 1, 1)};
    File seeThrough = red;  // transparent first frame: erased with its own, untouched colour
    seeThrough.frames = {withControl(solid(0, 0, 1, 1, 1), 0, 0)};

    auto a = decode(red);
    auto b = decode(seeThrough);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(show(row(a->getGifFrameByIndex(0).m_bm)), show({ramp(1), ramp(9)}));
    EXPECT_EQ(show(row(b->getGifFrameByIndex(0).m_bm)), show({ramp(1), kClear}));
}

TEST(GifDecoder, InterlacedFrameComesOutInRowOrder) {
    File f;
    f.width = 3;
    f.height = 11;
    f.globalMap = rampMap();
    Frame fr;
    fr.width = 3;
    fr.height = 11;
    fr.interlace = true;
    for (int y = 0; y < 11; ++y) fr.pixels.insert(fr.pixels.end(), 3, uint8_t(30 + y));
    f.frames = {fr};
    auto movie = decode(f);
    ASSERT_TRUE(movie);
    Bitmap* bm = movie->bitmap();
    ASSERT_TRUE(bm);
    for (uint32_t y = 0; y < 11; ++y) EXPECT_EQ(show(row(bm, y)), show(std::vector<Rgba>(3, ramp(30 + y)))) << y;
}

TEST(GifDecoder, ColourMapNotPowerOfTwoLeavesFrameUndrawn) {
    File f;
    f.width = 2;
    f.globalMap = rampMap();
    Frame second = solid(0, 0, 2, 1, 2);
    second.localMap = rampMap(4);
    f.frames = {solid(0, 0, 2, 1, 1), second};
    const std::vector<uint8_t> bytes = encode(f);
    OpenGIFMovie movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size()));
    // giflib always decodes full tables; trim one to a size a file cannot announce.
    movie.gifFile()->SavedImages[1].ImageDesc.ColorMap->ColorCount = 3;
    EXPECT_EQ(show(row(movie.getGifFrameByIndex(1).m_bm)), show({ramp(1), ramp(1)}));
}

TEST(GifDecoder, FramesAndClearedRectanglesAreClippedToCanvas) {
    File f;
    f.width = 4;
    f.height = 4;
    f.globalMap = rampMap();
    f.background = 9;
    f.frames = {solid(0, 0, 4, 4, 1), withControl(solid(2, 2, 5, 5, 2), 2), solid(10, 1, 3, 3, 3),
                solid(1, 9, 2, 2, 4)};
    auto movie = decode(f);
    ASSERT_TRUE(movie);
    auto expect = [&](int frame, const std::vector<std::vector<Rgba>>& rows) {
        Bitmap* bm = movie->getGifFrameByIndex(frame).m_bm;
        for (uint32_t y = 0; y < 4; ++y)
            EXPECT_EQ(show(row(bm, y)), show(rows[y])) << "frame " << frame << " row " << y;
    };
    const Rgba a = ramp(1), b = ramp(2), g = ramp(9);
    expect(1, {{a, a, a, a}, {a, a, a, a}, {a, a, b, b}, {a, a, b, b}});
    // Frames 2 and 3 lie off the canvas: nothing drawn, frame 1's clipped rectangle cleared.
    expect(2, {{a, a, a, a}, {a, a, a, a}, {a, a, g, g}, {a, a, g, g}});
    expect(3, {{a, a, a, a}, {a, a, a, a}, {a, a, g, g}, {a, a, g, g}});
}

TEST(GifDecoder, CanvasBudget) {
    struct Case {
        int width, height;
        bool accepted;
    } cases[] = {{4096, 4096, true}, {1, 65535, true}, {4097, 4096, false}, {4096, 4097, false}, {65535, 65535, false}};
    for (const Case& c : cases) {
        File f;
        f.width = c.width;
        f.height = c.height;
        f.globalMap = rampMap(2);
        f.frames = {solid(0, 0, 1, 1, 1)};
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        const std::vector<uint8_t> bytes = encode(f);
        GIFMovie movie;
        EXPECT_EQ(movie.initWithData(bytes.data(), bytes.size()), c.accepted) << c.width << "x" << c.height;
        EXPECT_EQ(engine::log::capturedContains("budget"), !c.accepted) << c.width << "x" << c.height;
        engine::log::stopCapture();
        engine::log::setEcho(true);
    }
}

TEST(GifDecoder, LoadsThroughFileUtilsAndRefusesBadInput) {
    File f;
    f.width = 2;
    f.globalMap = rampMap();
    f.frames = {solid(0, 0, 2, 1, 1), solid(0, 0, 2, 1, 2)};
    const std::vector<uint8_t> good = encode(f);

    const fs::path dir = fs::temp_directory_path() / ("gif_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return (dir / name).string();
    };
    std::unique_ptr<GIFMovie> movie(GIFMovie::create(write("good.gif", good).c_str()));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->getGifCount(), 2);

    engine::log::setEcho(false);
    const std::vector<uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0x13, 0x37};
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    EXPECT_EQ(GIFMovie::create(nullptr), nullptr);
    EXPECT_EQ(GIFMovie::create((dir / "missing.gif").string().c_str()), nullptr);
    for (const auto& [name, bytes] : {std::pair{"empty.gif", std::vector<uint8_t>{}}, std::pair{"garbage.gif", garbage},
                                      std::pair{"truncated.gif", truncated}}) {
        EXPECT_EQ(GIFMovie::create(write(name, bytes).c_str()), nullptr) << name;
    }
    engine::log::setEcho(true);
    fs::remove_all(dir);

    GIFMovie never;
    EXPECT_EQ(never.getGifCount(), 0);
    EXPECT_EQ(never.duration(), 0u);
    EXPECT_EQ(never.bitmap(), nullptr);
    EXPECT_EQ(never.getGifFrameByIndex(0).m_bm, nullptr);
}

TEST(GifDecoder, FilesThatCannotBeComposited) {
    File noImages;  // giflib refuses a file without images
    noImages.width = 2;
    noImages.globalMap = rampMap(2);
    engine::log::setEcho(false);
    EXPECT_FALSE(decode(noImages));
    engine::log::setEcho(true);

    File zero;
    zero.width = 0;
    zero.height = 0;
    zero.globalMap = rampMap(2);
    zero.frames = {solid(0, 0, 1, 1, 1)};
    auto flat = decode(zero);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->bitmap(), nullptr);
    GifFrame z = flat->getGifFrameByIndex(0);
    ASSERT_NE(z.m_bm, nullptr);
    EXPECT_FALSE(z.m_bm->isValid());

    File two = noImages;
    two.frames = {solid(0, 0, 1, 1, 1)};
    auto one = decode(two);
    ASSERT_TRUE(one);
    GifFrame d = one->getGifFrameByIndex(1);
    EXPECT_EQ(d.m_bm, nullptr);
    EXPECT_EQ(d.m_frameData.m_index, gif::FrameData::kNoIndex);
    EXPECT_EQ(d.m_frameData.m_duration, gif::FrameData::kNoIndex);
    EXPECT_EQ(one->getGifFrameByIndex(-1).m_bm, nullptr);
}

// An independent, plain compositor: draw every frame, keep the picture from before a frame of
// disposal 3, clear or restore after each frame. The decoder's shortcuts must not change a pixel.
TEST(GifDecoder, IncrementalCompositingMatchesPlainReference) {
    std::mt19937 rng(20240611u);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    File f;
    f.width = 9;
    f.height = 7;
    f.globalMap = rampMap(16);
    f.background = 5;
    for (int i = 0; i < 40; ++i) {
        Frame fr;
        fr.left = pick(11);
        fr.top = pick(9);
        fr.width = 1 + pick(9);
        fr.height = 1 + pick(7);
        const bool local = pick(4) == 0;
        if (local) fr.localMap = rampMap(32);
        const int colours = local ? 32 : 16;
        for (int p = 0; p < fr.width * fr.height; ++p) fr.pixels.push_back(uint8_t(pick(colours)));
        fr.disposal = pick(4);
        fr.transparent = pick(3) == 0 ? pick(colours) : -1;
        f.frames.push_back(fr);
    }
    f.frames[0].transparent = -1;  // erased with the background colour

    std::vector<std::vector<Rgba>> reference;
    {
        const size_t n = size_t(f.width) * f.height;
        std::vector<Rgba> canvas(n, ramp(5)), saved;
        for (const Frame& fr : f.frames) {
            if (fr.disposal == 3) saved = canvas;
            for (int y = 0; y < fr.height; ++y)
                for (int x = 0; x < fr.width; ++x) {
                    const int cx = fr.left + x, cy = fr.top + y;
                    const int idx = fr.pixels[size_t(y) * fr.width + x];
                    if (cx >= f.width || cy >= f.height || idx == fr.transparent) continue;
                    canvas[size_t(cy) * f.width + cx] = ramp(idx);  // local maps are ramps too
                }
            reference.push_back(canvas);
            if (fr.disposal == 2) {
                for (int y = fr.top; y < std::min(f.height, fr.top + fr.height); ++y)
                    for (int x = fr.left; x < std::min(f.width, fr.left + fr.width); ++x)
                        canvas[size_t(y) * f.width + x] = ramp(5);
            } else if (fr.disposal == 3) {
                canvas = saved;
            }
        }
    }

    auto stepped = decode(f);
    ASSERT_TRUE(stepped);
    for (int k = 0; k < int(f.frames.size()); ++k) {
        EXPECT_EQ(show(pixels(stepped->getGifFrameByIndex(k).m_bm)), show(reference[k])) << "stepped to " << k;
        auto jumped = decode(f);
        EXPECT_EQ(show(pixels(jumped->getGifFrameByIndex(k).m_bm)), show(reference[k])) << "jumped to " << k;
    }
    for (int k = int(f.frames.size()) - 1; k >= 0; k -= 7)
        EXPECT_EQ(show(pixels(stepped->getGifFrameByIndex(k).m_bm)), show(reference[k])) << "back to " << k;
}
