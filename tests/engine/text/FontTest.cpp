/*
 * Checks how fonts are opened, how their glyphs are rendered and packed into atlas pages, and how
 * atlases and font files are shared. FontFreeType turns a file and a size into metrics and glyph
 * bitmaps, FontAtlas copies those bitmaps into its pages, and FontAtlasCache hands out one atlas
 * per file and size. The cache, the log capture and the resource root are shared state: SetUp
 * points the root at a temporary directory and starts capturing, and TearDown empties the cache.
 * Failures are observed through a null result together with the captured log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>
#include <set>

#include "../renderer/GLTestSupport.h"
#include "TextTestSupport.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFreeType.h"
#include "engine/text/Label.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using texttest::kCJKFont;
using texttest::kLatinFont;

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Relative names such as "junk.ttf" resolve against this directory, so a test can create
        // the file it wants found.
        FileUtils::getInstance()->setResourceRoot(temp.path());
        log::startCapture();
        log::clearCaptured();
    }
    void TearDown() override {
        log::stopCapture();
        // The cache outlives a single test, and tests that count its entries rely on starting with
        // none. Purging comes before the pool is cleared, so references released by it are dropped
        // as well.
        FontAtlasCache::purge();
        AutoreleasePool::getInstance()->clear();
    }
    enginetest::TempDir temp;
};

// Highest coverage in the glyph, or 0 when it has no pixels. A value near 255 shows that some
// pixel lies fully inside the outline.
int maxCoverage(const GlyphBitmap& g) {
    int m = 0;
    for (uint8_t v : g.coverage) m = std::max<int>(m, v);
    return m;
}

}  // namespace

// Opens a collection without naming a face and bounds the metrics loosely, so the test does not
// hang on one font's exact numbers.
TEST_F(FontTest, CJKCollectionOpensAtFaceZeroWithSaneMetrics) {
    RefPtr<FontFreeType> font = FontFreeType::create(kCJKFont, 24);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getFontPath(), kCJKFont);
    EXPECT_GT(font->getAscender(), 12);
    EXPECT_LE(font->getDescender(), 0);
    // The descender is zero or negative, so subtracting it adds the depth below the baseline: an
    // ascender of 21 and a descender of -5 need a line of at least 26.
    EXPECT_GE(font->getLineHeight(), font->getAscender() - font->getDescender());
    EXPECT_LE(font->getLineHeight(), 40);

    for (char32_t c : {U'A', U'\u4E50', U'\u961F', U'\u3002'}) {  // A 乐 队 。
        EXPECT_TRUE(font->hasGlyph(c)) << unsigned(c);
        GlyphBitmap g;
        ASSERT_TRUE(font->renderGlyph(c, &g)) << unsigned(c);
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.height, 0);
        // One coverage byte per pixel, with no padding at the end of the rows.
        EXPECT_EQ(g.coverage.size(), size_t(g.width) * size_t(g.height));
        EXPECT_GT(maxCoverage(g), 200) << unsigned(c);
        // Layout may ask for the advance without rendering, so both ways must agree or text would
        // be measured and drawn differently.
        EXPECT_EQ(g.advance, font->getAdvance(c));
    }
    EXPECT_NEAR(font->getAdvance(U'\u4E50'), 24, 1);  // ideographs are one em wide
    EXPECT_LT(font->getAdvance(U'i'), font->getAdvance(U'W'));
    GlyphBitmap space;
    // Success means that the glyph exists, not that it has pixels. A space gives an empty bitmap
    // and still moves the pen on.
    ASSERT_TRUE(font->renderGlyph(U' ', &space));
    EXPECT_EQ(space.coverage.size(), 0u);
    EXPECT_GT(space.advance, 0);

    // A Latin-only face has no ideographs.
    RefPtr<FontFreeType> latin = FontFreeType::create(kLatinFont, 24);
    ASSERT_TRUE(latin);
    EXPECT_FALSE(latin->hasGlyph(U'\u4E50'));
}

TEST_F(FontTest, UnusableFontsGiveNullAndALogLine) {
    // The temporary stream is destroyed at the end of this statement, which writes the file out
    // before a font is opened from it.
    std::ofstream(temp.file("junk.ttf")) << "not a font at all";
    struct Case {
        std::string file;
        float size;
        const char* logged;
    } cases[] = {
        {"fonts/missing.ttf", 20, "not found"},
        {"junk.ttf", 20, "not a font"},  // relative to the resource root
        {kCJKFont, 0, "no size"},
        {"", 20, "no font"},
    };
    for (const Case& c : cases) {
        log::clearCaptured();
        EXPECT_EQ(FontFreeType::create(c.file, c.size), nullptr) << c.file;
        // Checked before the cache is asked, so the line must come from FontFreeType::create
        // itself.
        EXPECT_TRUE(log::capturedContains(c.logged)) << c.file;
        EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(c.file, c.size), nullptr) << c.file;
    }
}

// Packs 153 distinct characters, too many for one page, then checks bounds, spacing and the copied
// pixels.
TEST_F(FontTest, AtlasPacksGlyphsWithoutOverlapAcrossPages) {
    RefPtr<FontAtlas> atlas = FontAtlas::create(FontFreeType::create(kCJKFont, 64));
    ASSERT_TRUE(atlas);
    std::u32string text = U"Ag ";
    for (char32_t c = 0x4E00; c < 0x4E00 + 150; ++c) text.push_back(c);
    EXPECT_TRUE(atlas->prepareLetters(text));
    // The space counts as a letter although it takes no room on a page.
    EXPECT_EQ(atlas->getLetterCount(), text.size());
    EXPECT_GE(atlas->getPageCount(), 2);  // 150 glyphs of 64 pixels do not fit one page

    const int size = atlas->getPageSize(), pad = FontAtlas::PADDING;
    struct Box {
        int page, x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (char32_t c : text) {
        const FontLetter* l = atlas->getLetter(c);
        ASSERT_NE(l, nullptr);
        if (c == U' ') {
            EXPECT_FALSE(l->drawable);
            continue;
        }
        ASSERT_TRUE(l->drawable) << unsigned(c);
        EXPECT_GE(l->x, pad);
        EXPECT_GE(l->y, pad);
        EXPECT_LE(l->x + l->width + pad, size);
        EXPECT_LE(l->y + l->height + pad, size);
        // The letter's box grown by the padding on each side. Since grown boxes may touch but not
        // overlap, two letters on a page keep at least 2 * pad pixels between them, which stops
        // filtering from picking up a neighbour's edge.
        Box b{l->page, l->x - pad, l->y - pad, l->x + l->width + pad, l->y + l->height + pad};
        for (const Box& o : boxes) {
            if (o.page != b.page) continue;
            // Two boxes are apart if one ends before the other begins on at least one axis.
            // Letters on different pages may share coordinates and were skipped above.
            ASSERT_TRUE(b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0) << unsigned(c);
        }
        boxes.push_back(b);
    }

    // The page holds exactly the rendered glyph, rows top first.
    for (char32_t c : {U'g', char32_t(0x4E00 + 149)}) {
        const FontLetter* l = atlas->getLetter(c);
        GlyphBitmap g;
        ASSERT_TRUE(atlas->getFont()->renderGlyph(c, &g));
        const auto& page = atlas->getPageCoverage(l->page);
        // The two buffers have different row lengths: row y of the glyph starts at y * g.width,
        // and on the page at (l->y + y) * size + l->x. Rendering the glyph afresh gives something
        // independent to compare with.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                ASSERT_EQ(page[size_t(l->y + y) * size_t(size) + size_t(l->x + x)], g.coverage[size_t(y * g.width + x)]);
    }

    // Asking again adds nothing.
    size_t pages = size_t(atlas->getPageCount());
    EXPECT_TRUE(atlas->prepareLetters(text));
    EXPECT_EQ(atlas->getLetterCount(), text.size());
    EXPECT_EQ(size_t(atlas->getPageCount()), pages);
}

// A failed open is remembered for its file and size, so a label rebuilt often does not read the
// disk and fill the log again and again.
TEST_F(FontTest, AFontThatFailsIsTriedOncePerFileAndSize) {
    std::ofstream(temp.file("junk.ttf")) << "not a font at all";
    // Counts the captured records containing the text. Each attempt to open a font logs one such
    // line, so this is the number of attempts since the last clearCaptured().
    auto lines = [](const char* text) {
        int n = 0;
        for (const LogRecord& r : log::captured()) n += r.message.find(text) != std::string::npos;
        return n;
    };
    struct Case {
        const char* file;
        const char* logged;  // one line per attempt to open the font
    } cases[] = {
        {"fonts/missing.ttf", "not found"},
        {"junk.ttf", "not a font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log::clearCaptured();
        // Two labels and the direct request below make three requests for one file and size, yet
        // only one attempt.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Label::createWithTTF("Hi", c.file, 20), nullptr);
        EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(c.file, 20), nullptr);
        EXPECT_EQ(lines(c.logged), 1);
        EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(c.file, 24), nullptr);
        EXPECT_EQ(lines(c.logged), 2) << "another size is another font";
    }
    // The junk file is a system-font label's font too: still one attempt at that size.
    log::clearCaptured();
    // Relies on the loop above having already failed with this file at size 20. Null without a new
    // log line shows that both kinds of label share the remembered failure.
    EXPECT_EQ(Label::createWithSystemFont("Hi", "junk.ttf", 20), nullptr);
    EXPECT_EQ(lines("not a font"), 0);

    // A font that appears where the name did not resolve before is opened then.
    log::clearCaptured();
    std::ifstream good(kLatinFont, std::ios::binary);
    // An output stream does not create missing directories, so this has to exist before the copy
    // is written.
    FileUtils::getInstance()->createDirectory(temp.file("fonts"));
    std::ofstream(temp.file("fonts/missing.ttf"), std::ios::binary) << good.rdbuf();
    // The same name and size failed in the loop above. The remembered failure must not outlast the
    // moment when the name resolves to a file.
    EXPECT_NE(FontAtlasCache::getFontAtlasTTF("fonts/missing.ttf", 20), nullptr);
}

TEST_F(FontTest, AtlasCacheSharesByFileAndSize) {
    FontAtlas* a = FontAtlasCache::getFontAtlasTTF(kCJKFont, 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(kCJKFont, 20), a);
    FontAtlas* b = FontAtlasCache::getFontAtlasTTF(kCJKFont, 21);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(FontAtlasCache::size(), 2u);

    // Taken before the pool is cleared, so that a has a user outside the cache and b has none.
    // Clearing the pool first also keeps a pending release from counting as a use in
    // removeUnused().
    RefPtr<FontAtlas> held = a;
    AutoreleasePool::getInstance()->clear();
    FontAtlasCache::removeUnused();
    EXPECT_EQ(FontAtlasCache::size(), 1u);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(kCJKFont, 20), a);
}

// Compares font files by content, not by path, and follows the bytes held in memory as fonts come
// and go.
TEST_F(FontTest, FontFilesWithTheSameBytesAreHeldOnce) {
    const std::string copy = temp.path() + "/copy.ttf", other = temp.path() + "/other.ttf";
    std::filesystem::copy_file(kLatinFont, copy);
    {
        std::ifstream in(kLatinFont, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes[bytes.size() / 2] ^= 1;  // the same length, one byte apart: not the same file
        std::ofstream(other, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    // A baseline, because fonts opened elsewhere may still hold their files. The checks below look
    // only at the growth.
    const size_t before = FontFreeType::getHeldFileBytes();
    const size_t size = std::filesystem::file_size(kLatinFont);
    RefPtr<FontFreeType> a = FontFreeType::create(kLatinFont, 20);
    RefPtr<FontFreeType> b = FontFreeType::create(copy, 24);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(FontFreeType::getHeldFileBytes(), before + size);
    GlyphBitmap glyph;
    // The second font works from the shared bytes, at its own size.
    EXPECT_TRUE(b->renderGlyph(U'A', &glyph));
    RefPtr<FontFreeType> c = FontFreeType::create(other, 20);
    ASSERT_TRUE(c);
    EXPECT_EQ(FontFreeType::getHeldFileBytes(), before + 2 * size);
    a.reset();
    b.reset();
    c.reset();
    // The bytes go only with the last font using them, and references waiting in the pool count
    // too, so it is cleared before the final check.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(FontFreeType::getHeldFileBytes(), before);
}
