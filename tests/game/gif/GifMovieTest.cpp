/*
 * Checks the GIF decoder from file bytes to canvas pixels. The decoder tests describe frames as
 * data, turn them into bytes in memory, load these into a GIFMovie and compare the canvas with
 * colours worked out by hand or by a second, simpler compositor. Well-formed files come from
 * encode, damaged or oversized ones from rawFile. In a ramp map the colour gives away its index,
 * so a wrong pixel tells which entry was drawn. A movie draws its frames on one canvas that it
 * keeps, so the order of requests matters and a picture has to be read before the next request.
 */
#include <gtest/gtest.h>
#include <gif_lib.h>
#include <unistd.h>

#include <atomic>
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

// Null when the decoder refuses the bytes. A refusal by the encoder is a non-fatal failure, since
// ASSERT cannot be used in a function that returns a value. The byte vector dies on return, so the
// movie must hold whatever it needs for later frames.
std::unique_ptr<GIFMovie> decode(const File& f) {
    const std::vector<uint8_t> bytes = encode(f);
    EXPECT_FALSE(bytes.empty()) << "the encoder refused the fixture";
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->initWithData(bytes.data(), bytes.size())) return nullptr;
    return movie;
}

// Copies the pixels, so the result outlasts later redraws of the canvas. A null or invalid bitmap
// gives an empty list, which fails the comparison instead of crashing the test.
std::vector<Rgba> row(const Bitmap* bm, uint32_t y = 0) {
    std::vector<Rgba> out;
    if (bm == nullptr || !bm->isValid()) return out;
    for (uint32_t x = 0; x < bm->m_width; ++x) out.push_back(*bm->getAddr(x, y));
    return out;
}

// The whole canvas, row after row. getPixelLenth counts pixels and not bytes, as it is added to an
// Rgba pointer: 6 for a 3 x 2 bitmap.
std::vector<Rgba> pixels(const Bitmap* bm) {
    if (bm == nullptr || !bm->isValid()) return {};
    return std::vector<Rgba>(bm->getRGBA(), bm->getRGBA() + bm->getPixelLenth());
}

// Turns pixels into text so that a failed comparison prints them. Alpha comes last here but first
// in the Rgba constructor: Rgba(255, 200, 100, 7) prints as (200,100,7,255).
std::string show(const std::vector<Rgba>& px) {
    std::string s;
    for (const Rgba& p : px)
        s += "(" + std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue) + "," +
             std::to_string(p.alpha) + ")";
    return s;
}

// Works on a copy, so one frame can be reused with several disposals. A transparent index of -1
// means none; 0 is a real index.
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

// Colours are scaled by alpha / 255 and rounded: 200 at alpha 128 gives 200 * 128 / 255 = 100.4,
// stored as 100. Alpha 255 leaves the colour as it is, alpha 0 turns it into zeros.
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
    // The two asserts are the allocation at 0 x 0 and the second allocation on a bitmap that
    // already has pixels.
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
    // Pixels lie row by row: at width 2, (1, 2) is at 2 * 2 + 1 = 5.
    EXPECT_EQ(a.getAddr(1, 2), first + 5);

    Bitmap b;
    // Size and pixels change hands together and nothing is copied: b ends up with the very pointer
    // a had, and a with b's empty state.
    a.swap(b);
    EXPECT_FALSE(a.hasData());
    EXPECT_EQ(a.m_width, 0u);
    EXPECT_EQ(b.getRGBA(), first);
    EXPECT_EQ(b.m_width, 2u);
    EXPECT_EQ(b.m_hight, 3u);
    b.resetBitmap();
    EXPECT_FALSE(b.isValid());

    // The caller owns the returned bitmap. The samples sit on the edges of its bands: red to row
    // 19, green from 20 to 39, blue from 40 to 63.
    std::unique_ptr<Bitmap> dbg(Bitmap::getDebugBitmap());
    ASSERT_TRUE(dbg->isValid());
    EXPECT_EQ(*dbg->getAddr(63, 19), Rgba(255, 255, 0, 0));
    EXPECT_EQ(*dbg->getAddr(0, 20), Rgba(255, 0, 255, 0));
    EXPECT_EQ(*dbg->getAddr(5, 39), Rgba(255, 0, 255, 0));
    EXPECT_EQ(*dbg->getAddr(9, 40), Rgba(255, 0, 0, 255));
    EXPECT_EQ(*dbg->getAddr(63, 63), Rgba(255, 0, 0, 255));
}

// A delay counts hundredths of a second, and results below 50 ms are raised to 50: delay 4 would
// be 40 ms and becomes 50, delay 7 stays at 70. A frame without a control block, or with one of
// the wrong length, also gets 50.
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
    // The cases become ten frames of a single file, so a control block credited to the wrong frame
    // shows up as a wrong duration at that index.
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
    // The sum is 6 * 50 + 70 + 1000 + 655350 + 70 = 656790 ms.
    EXPECT_EQ(movie->duration(), total);
    EXPECT_EQ(movie->width(), 1u);
    // The movie does not call itself opaque, although none of its frames names a transparent
    // index.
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

    // A moment equal to a frame's end still belongs to that frame: 100 shows frame 0 and 101 shows
    // frame 1. The same holds for the whole movie, so 300 stays on frame 2 and 301 wraps to 1. The
    // first call reports a change even at time 0, as no frame was shown before it.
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
        // appendTime counts from the wrapped time: after setTime(400) the clock stands at 100, so
        // adding 1 gives 101 and frame 1.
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
    // Hides the whole rectangle of frame 1, so what its disposal left there must not show through.
    const Frame covering = solid(1, 0, 2, 1, 4);
    const Frame besides = solid(2, 0, 2, 1, 4);
    const Rgba bg = ramp(9), c1 = ramp(1), c2 = ramp(2), c3 = ramp(3), c4 = ramp(4);
    // For example disposal 2, then besides: frame 1 puts c2 on x = 1..2, its disposal clears both
    // to the background, and the last frame covers x = 2..3. The background stays visible at x = 1
    // alone. With disposal 3 that pixel gets frame 0's c1 back.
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
        // A frame's disposal is carried out when the following frame is drawn, so frame 1 itself
        // still shows its own pixels whatever its disposal is.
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
    // The canvas cannot be undrawn, so going back means erasing it and drawing frames 0 and 1
    // anew. Without the erase, pixels 2 to 5 would keep the colours of the later frames.
    EXPECT_EQ(show(row(movie->getGifFrameByIndex(1).m_bm)),
              show({ramp(20), ramp(21), ramp(9), ramp(9), ramp(9), ramp(9)}));
    // The same frame again leaves the canvas alone.
    movie->getGifFrameByIndex(1).m_bm->getAddr(5, 0)->setColor(1, 2, 3, 4);
    // The odd pixel set above survives, which shows that asking for the current frame does not
    // redraw it.
    EXPECT_EQ(*movie->getGifFrameByIndex(1).m_bm->getAddr(5, 0), Rgba(1, 2, 3, 4));
}

TEST(GifDecoder, ColourLookups) {
    // Frame 0 paints index 1 on both pixels, so ramp(1) in a result means that the second frame
    // left that pixel alone.
    auto twoFrames = [](Frame second, std::vector<Color> global = rampMap(), int background = 0) {
        File f;
        f.width = 2;
        f.globalMap = std::move(global);
        f.background = background;
        f.frames = {solid(0, 0, 2, 1, 1), std::move(second)};
        return f;
    };
    // The frame covers x = 0 alone, leaving x = 1 to show the colour the canvas was erased with.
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
    // Index 3 has no entry in the local map, and the lookup must not fall back to the global map,
    // where it would have a colour. Index 0 draws the local (50, 60, 70).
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

    // Both movies live side by side and a is drawn first. If they shared the painting colour, b
    // would show ramp(9) at x = 1 instead of transparent black.
    auto a = decode(red);
    auto b = decode(seeThrough);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(show(row(a->getGifFrameByIndex(0).m_bm)), show({ramp(1), ramp(9)}));
    EXPECT_EQ(show(row(b->getGifFrameByIndex(0).m_bm)), show({ramp(1), kClear}));
}

// Eleven rows make the four passes uneven: rows 0 and 8, then 4, then 2, 6 and 10, then the odd
// ones. The encoder writes them in that order.
TEST(GifDecoder, InterlacedFrameComesOutInRowOrder) {
    File f;
    f.width = 3;
    f.height = 11;
    f.globalMap = rampMap();
    Frame fr;
    fr.width = 3;
    fr.height = 11;
    fr.interlace = true;
    // Each row has an index of its own, so a row that lands in the wrong place gives itself away
    // by its colour.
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
    // The raw file structure is needed here, to change it after loading and before the first frame
    // is composited.
    OpenGIFMovie movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size()));
    // giflib always decodes full tables; trim one to a size a file cannot announce.
    movie.gifFile()->SavedImages[1].ImageDesc.ColorMap->ColorCount = 3;
    // Index 2 would still have a colour among three entries. The frame is left out because of the
    // map's size and not because of the lookup, so frame 0's picture remains.
    EXPECT_EQ(show(row(movie.getGifFrameByIndex(1).m_bm)), show({ramp(1), ramp(1)}));
}

TEST(GifDecoder, FramesAndClearedRectanglesAreClippedToCanvas) {
    File f;
    f.width = 4;
    f.height = 4;
    f.globalMap = rampMap();
    f.background = 9;
    // Frame 1 reaches from (2, 2) to column and row 6 on a 4 x 4 canvas, so just its first 2 x 2
    // pixels land there. Drawing and clearing have to clip in the same way.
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

// The limit is on the product and not on either side: 4096 * 4096 = 16777216 pixels pass, and so
// does 1 x 65535, while one more column or row at that size is refused.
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
        // Empties the log before loading, so a message from an earlier case cannot count for this
        // one.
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

    // The process id keeps test runs that go on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("gif_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before its path is handed to the decoder.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return (dir / name).string();
    };
    // create hands over ownership of the movie, hence the unique_ptr.
    std::unique_ptr<GIFMovie> movie(GIFMovie::create(write("good.gif", good).c_str()));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->getGifCount(), 2);

    engine::log::setEcho(false);
    // The signature is right, but just four of the screen descriptor's seven bytes follow.
    const std::vector<uint8_t> garbage = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0x13, 0x37};
    // The cut falls inside the global colour map: its 768 bytes make up nearly the whole file, as
    // the two small frames take far less.
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    EXPECT_EQ(GIFMovie::create(nullptr), nullptr);
    EXPECT_EQ(GIFMovie::create((dir / "missing.gif").string().c_str()), nullptr);
    for (const auto& [name, bytes] : {std::pair{"empty.gif", std::vector<uint8_t>{}}, std::pair{"garbage.gif", garbage},
                                      std::pair{"truncated.gif", truncated}}) {
        EXPECT_EQ(GIFMovie::create(write(name, bytes).c_str()), nullptr) << name;
    }
    engine::log::setEcho(true);
    fs::remove_all(dir);

    // A movie that was not loaded answers with zeros and nulls instead of reading a file structure
    // it does not have.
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
    // A canvas of 0 x 0 still loads. The two ways to a picture then differ: bitmap() gives null,
    // while a frame request gives a bitmap that exists but is not valid, so callers have to test
    // both.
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
    // The file has one frame, so index 1 is the first one out of range. The answer is a null
    // bitmap with kNoIndex for both index and duration; a negative index gives a null bitmap too.
    GifFrame d = one->getGifFrameByIndex(1);
    EXPECT_EQ(d.m_bm, nullptr);
    EXPECT_EQ(d.m_frameData.m_index, gif::FrameData::kNoIndex);
    EXPECT_EQ(d.m_frameData.m_duration, gif::FrameData::kNoIndex);
    EXPECT_EQ(one->getGifFrameByIndex(-1).m_bm, nullptr);
}

// An independent, plain compositor: draw every frame, keep the picture from before a frame of
// disposal 3, clear or restore after each frame. The decoder's shortcuts must not change a pixel.
TEST(GifDecoder, IncrementalCompositingMatchesPlainReference) {
    // The seed is fixed and mt19937's sequence is laid down by the C++ standard, so the same 40
    // frames are tested in each run and a failure can be repeated.
    std::mt19937 rng(20240611u);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    File f;
    f.width = 9;
    f.height = 7;
    f.globalMap = rampMap(16);
    f.background = 5;
    for (int i = 0; i < 40; ++i) {
        Frame fr;
        // The offsets run past the canvas on purpose: left goes up to 10 on a width of 9 and top
        // up to 8 on a height of 7, so some frames may stick out and some may miss the canvas
        // altogether.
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
            // The copy has to be taken before the frame is drawn, since this is the picture that
            // disposal 3 brings back.
            if (fr.disposal == 3) saved = canvas;
            for (int y = 0; y < fr.height; ++y)
                for (int x = 0; x < fr.width; ++x) {
                    const int cx = fr.left + x, cy = fr.top + y;
                    const int idx = fr.pixels[size_t(y) * fr.width + x];
                    if (cx >= f.width || cy >= f.height || idx == fr.transparent) continue;
                    canvas[size_t(cy) * f.width + cx] = ramp(idx);  // local maps are ramps too
                }
            // Recorded before the disposal below, which belongs to the picture of the next frame.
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
        // A fresh movie per index has drawn nothing yet and must find by itself which earlier
        // frames it needs. The stepped movie carries its canvas along instead, and both must agree
        // with the reference.
        auto jumped = decode(f);
        EXPECT_EQ(show(pixels(jumped->getGifFrameByIndex(k).m_bm)), show(reference[k])) << "jumped to " << k;
    }
    // Visits 39, 32, 25, 18, 11 and 4, each a step back for a canvas that already holds a later
    // frame.
    for (int k = int(f.frames.size()) - 1; k >= 0; k -= 7)
        EXPECT_EQ(show(pixels(stepped->getGifFrameByIndex(k).m_bm)), show(reference[k])) << "back to " << k;
}

// A frame with disposal 2 under an opaque frame of disposal 3 at the same rectangle: the cleared
// picture is what the later frame saves and what comes back after it, whichever frames were
// asked for before.
TEST(GifDecoder, DisposalDoesNotDependOnRequestOrder) {
    File f;
    f.width = 3;
    // Indexes 0 to 4 are used; the black entries fill the map up to 8, as its size must be a power
    // of two.
    f.globalMap = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    f.background = 0;
    // Red everywhere, green at x = 1 (disposal 2), opaque blue at x = 1 (disposal 3), then yellow
    // at x = 2, drawn over what the blue frame's disposal restores.
    f.frames = {solid(0, 0, 3, 1, 1), withControl(solid(1, 0, 1, 1, 2), 2), withControl(solid(1, 0, 1, 1, 3), 3),
                solid(2, 0, 1, 1, 4)};
    const Rgba white(255, 255, 255, 255), red(255, 255, 0, 0), green(255, 0, 255, 0), blue(255, 0, 0, 255),
        yellow(255, 255, 255, 0);
    // In the last picture x = 1 is white: green was cleared to background entry 0 before the blue
    // frame saved the canvas, so restoring brings back white and not green.
    const std::vector<std::vector<Rgba>> expected = {
        {red, red, red}, {red, green, red}, {red, blue, red}, {red, white, yellow}};
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 2, 3, 0}, {2, 3, 1, 3}, {3, 1, 0, 2, 3}, {0, 2, 1, 3, 2}};
    // One movie serves a whole order, so state left by a request can spoil a later one. A new
    // movie for the next order keeps the orders apart.
    for (const auto& order : orders) {
        auto movie = decode(f);
        ASSERT_TRUE(movie);
        std::string label;
        for (int i : order) {
            // The label grows with the requests, so a failure shows the path that led to it.
            label += std::to_string(i) + " ";
            EXPECT_EQ(show(row(movie->getGifFrameByIndex(i).m_bm)), show(expected[i])) << "order " << label;
        }
    }
}

namespace {

// Records the largest single allocation while armed (AddressSanitizer builds only).
std::atomic<bool> gWatchAllocations{false};
std::atomic<size_t> gLargestAllocation{0};

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand instead of through the sanitizer's header; the function itself comes with the
// AddressSanitizer runtime.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
// Runs inside the allocator, possibly on several threads, so it must not allocate. A failed
// exchange loads the current maximum into seen, and the loop ends once that is at least size; the
// larger of two racing sizes therefore stays.
void onMalloc(const volatile void*, size_t size) {
    if (!gWatchAllocations) return;
    size_t seen = gLargestAllocation;
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
}
// Does nothing, but the installer takes the two hooks as a pair.
void onFree(const volatile void*) {}
constexpr bool kCanWatchAllocations = true;
#else
// The size check is skipped in such builds: with no hook the recorded maximum would stay 0 and
// prove nothing.
constexpr bool kCanWatchAllocations = false;
#endif

// The hooks are installed once per process and stay in place, so the flag decides when they
// record. The maximum is reset before the flag is raised, and the caller has to lower the flag
// afterwards.
void watchAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    (void)installed;
#endif
    gLargestAllocation = 0;
    gWatchAllocations = true;
}

}  // namespace

TEST(GifDecoder, FrameRastersAreBudgetedBeforeAnyIsAllocated) {
    // Two limits are probed: 4096 * 4096 = 16777216 pixels for one frame, and eight times that,
    // 134217728, for the frames together. The ninth frame is within the first limit and breaks the
    // second.
    const std::vector<RawFrame> eightAtTheCap(8, RawFrame{0, 0, 4096, 4096});
    std::vector<RawFrame> nineAtTheCap = eightAtTheCap;
    nineAtTheCap.push_back({0, 0, 4096, 4096});
    struct Case {
        const char* name;
        std::vector<RawFrame> frames;
        bool accepted;
    } cases[] = {
        {"65535 x 32767 frame: a 2 GiB raster", {{0, 0, 65535, 32767}}, false},
        {"frame just above the cap", {{0, 0, 4097, 4096}}, false},
        {"frame at the cap, far past the canvas", {{3, 2, 4096, 4096}}, true},
        {"eight frames at the cap", eightAtTheCap, true},
        {"nine frames at the cap", nineAtTheCap, false},
        {"frame of no width", {{0, 0, 0, 5}}, false},
    };
    for (const Case& c : cases) {
        // The canvas is a mere 16 x 16, so a refusal can come from the frames alone and not from
        // the canvas budget.
        const std::vector<uint8_t> bytes = rawFile(16, 16, c.frames);
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        // Armed after the file bytes are built, so the test's own data does not count. The flag is
        // lowered after the movie's scope has closed, which brings loading, compositing and
        // destruction under watch.
        watchAllocations();
        {
            GIFMovie movie;
            EXPECT_EQ(movie.initWithData(bytes.data(), bytes.size(), "crafted.gif"), c.accepted) << c.name;
            // Accepted frames hold no pixel data: compositing finds them damaged, logs and goes on.
            for (int i = 0; i < movie.getGifCount(); ++i) movie.getGifFrameByIndex(i);
        }
        gWatchAllocations = false;
        if (!c.accepted) {
            EXPECT_TRUE(engine::log::capturedContains("crafted.gif")) << c.name;
            EXPECT_TRUE(engine::log::capturedContains(c.frames[0].width == 0 ? "empty" : "budget")) << c.name;
        }
        if (kCanWatchAllocations) {
            // Holds for accepted files too: a frame at the cap has 16 Mi pixels, yet no single
            // allocation may reach 1 MiB, so neither its announced size nor the sum may be
            // reserved ahead of the data.
            EXPECT_LT(gLargestAllocation.load(), size_t(1) << 20) << c.name;
        }
        engine::log::stopCapture();
        engine::log::setEcho(true);
    }
}

TEST(GifDecoder, ErrorLinesNameTheFileAndTheGiflibCode) {
    // Loads the bytes, composites the given frames in order and returns the messages logged
    // meanwhile. They are copied out before the capture stops.
    auto logOf = [](const std::vector<uint8_t>& bytes, bool accepted, const std::vector<int>& frames = {}) {
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        GIFMovie movie;
        EXPECT_EQ(movie.initWithData(bytes.data(), bytes.size(), "art/band.gif"), accepted);
        for (int i : frames) movie.getGifFrameByIndex(i);
        std::vector<std::string> lines;
        for (const engine::LogRecord& r : engine::log::captured()) lines.push_back(r.message);
        engine::log::stopCapture();
        engine::log::setEcho(true);
        return lines;
    };

    // giflib has no message for a descriptor cut before its code size: the code is logged.
    std::vector<uint8_t> cut = rawFile(2, 1, {{0, 0, 2, 1}});
    // 6 bytes of header, 7 of screen descriptor, 2 * 3 of colour map and 10 of image descriptor
    // make 29, so the next byte, the code size, is the first one gone.
    cut.resize(29);  // header, screen, 2-colour map, image descriptor
    std::vector<std::string> lines = logOf(cut, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("art/band.gif"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("giflib error 0"), std::string::npos) << lines[0];
    // GifErrorString returns null for a code it does not know, and a null passed to a printf-style
    // %s typically shows up as this text.
    EXPECT_EQ(lines[0].find("(null)"), std::string::npos) << lines[0];

    // A known code comes with giflib's message and the code.
    lines = logOf({'G', 'I', 'F', '8', '9', 'a', 1}, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("art/band.gif"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GifErrorString(D_GIF_ERR_NO_SCRN_DSCR)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("giflib error 104"), std::string::npos) << lines[0];

    // A frame whose pixels stop short: reported once, naming the file and the frame, however often
    // it is composited again.
    lines = logOf(rawFile(2, 1, {{0, 0, 2, 1}, {0, 0, 1, 1}}), true, {0, 1, 0, 1});
    // The request list goes back from frame 1 to frame 0, so both damaged frames are composited
    // twice, but each may be reported once.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("art/band.gif"), std::string::npos) << line;
        EXPECT_EQ(line.find("(null)"), std::string::npos) << line;
    }
    EXPECT_NE(lines[0].find("frame 0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("frame 1"), std::string::npos) << lines[1];
}

// A first frame that covers the canvas with a full 256-colour map needs no erased canvas beneath
// it, unless its pixels stop short: the rows it completed show, the rest is erased, never the
// allocator's leftovers.
TEST(GifDecoder, DamagedCoveringFrameLeavesErasedCanvas) {
    const int w = 40, h = 30;
    std::mt19937 rng(3u);
    // Noise gives LZW little to join up, so codes stand for about one pixel each and the length of
    // the data settles how far the picture gets.
    std::vector<uint8_t> px(size_t(w) * h);
    for (uint8_t& p : px) p = uint8_t(rng());
    std::vector<uint8_t> data = lzwWithoutClear(px, 8);
    // A sub-block is a length byte and 255 data bytes, so 765 data bytes or 6120 bits remain. At 9
    // to 10 bits a code and about a pixel per code, that is some 600 to 700 of the 1200 pixels.
    data.resize(1 + 3 * 256);  // the code size and three full sub-blocks: about half the frame
    // A block of length 0 ends the image data, so the file's structure stays whole and just the
    // pixels run out.
    data.push_back(0);
    const std::vector<uint8_t> bytes = rawFile(w, h, {{0, 0, w, h, data}}, 8);
    engine::log::setEcho(false);
    GIFMovie movie;
    ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size()));
    Bitmap* bm = movie.bitmap();
    engine::log::setEcho(true);
    ASSERT_TRUE(bm);
    // Counts rows by their first pixel; the loop further down then checks each pixel. The row in
    // which the data ran out must show as erased from its first column on, not half drawn.
    uint32_t done = 0;  // rows decoded in full
    while (done < uint32_t(h) && *bm->getAddr(0, done) == Rgba(255, px[done * w], px[done * w], px[done * w])) ++done;
    EXPECT_GT(done, 5u);
    EXPECT_LT(done, uint32_t(h) - 5);
    for (uint32_t y = 0; y < uint32_t(h); ++y)
        for (uint32_t x = 0; x < uint32_t(w); ++x) {
            const uint8_t v = px[y * w + x];
            const Rgba want = y < done ? Rgba(255, v, v, v) : Rgba(255, 0, 0, 0);  // erased with entry 0
            ASSERT_EQ(*bm->getAddr(x, y), want) << x << "," << y;
        }
}

// Frames are decoded a line at a time: strings that run across lines, tables that fill up (with
// and without a clear code), every code width and interlacing give back exactly the pixels written.
TEST(GifDecoder, LineDecodingGivesBackThePixelsWritten) {
    struct Case {
        const char* name;
        int width, height, colours;
        bool interlace, noise, withoutClear;
    } cases[] = {
        {"noise fills the table, giflib clears it", 301, 97, 256, false, true, false},
        {"noise fills the table, never cleared", 301, 97, 256, false, true, true},
        {"long runs in a 2-colour picture span lines", 7, 400, 2, false, false, false},
        {"one pixel wide", 1, 3000, 4, false, false, true},
        {"interlaced, 16 colours", 97, 61, 16, true, true, false},
        {"runs and noise, 128 colours, never cleared", 64, 600, 128, false, false, true},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(7u);
        std::vector<uint8_t> px(size_t(c.width) * c.height);
        for (size_t i = 0; i < px.size(); ++i) {
            // The value changes about every 37 pixels, which at width 7 makes runs of more than
            // five lines. With two colours, pixels 0 to 36 are 0, 37 to 73 are 1, and 74 starts
            // again at 0.
            const uint32_t run = uint32_t(i / 37 + i / 1001);
            // The remainder applies to whichever source was chosen. Without noise, the files that
            // have no clear codes still get a random pixel about one time in eight, which breaks
            // up the runs.
            px[i] = uint8_t((c.noise || (c.withoutClear && rng() % 8 == 0) ? rng() : run) % uint32_t(c.colours));
        }
        // The smallest number of bits that holds the colours: 2 gives 1, 16 gives 4, 128 gives 7
        // and 256 gives 8.
        int bits = 1;
        while ((1 << bits) < c.colours) ++bits;
        std::vector<uint8_t> bytes;
        if (c.withoutClear) {
            // GIF's code size starts at 2 even for two colours, hence the max. The cases that come
            // this way have 8, 2 and 7 bits.
            bytes = rawFile(c.width, c.height, {{0, 0, c.width, c.height, lzwWithoutClear(px, std::max(bits, 2))}}, 8);
        } else {
            File f;
            f.width = c.width;
            f.height = c.height;
            f.globalMap = rampMap(1 << bits);
            Frame fr;
            fr.width = c.width;
            fr.height = c.height;
            fr.interlace = c.interlace;
            fr.pixels = px;
            f.frames = {fr};
            bytes = encode(f);
        }
        GIFMovie movie;
        ASSERT_TRUE(movie.initWithData(bytes.data(), bytes.size())) << c.name;
        Bitmap* bm = movie.getGifFrameByIndex(0).m_bm;
        ASSERT_TRUE(bm && bm->isValid()) << c.name;
        // Mismatches are counted and reported once with the first position, as a single lost code
        // can spoil thousands of pixels after it.
        size_t wrong = 0, firstWrong = 0;
        for (size_t i = 0; i < px.size(); ++i) {
            // rawFile's global map is a grey ramp over 256 entries.
            const Rgba want = c.withoutClear ? Rgba(255, px[i], px[i], px[i]) : ramp(px[i]);
            if (bm->getRGBA()[i] != want && wrong++ == 0) firstWrong = i;
        }
        EXPECT_EQ(wrong, 0u) << c.name << ": first at pixel " << firstWrong;
    }
}
