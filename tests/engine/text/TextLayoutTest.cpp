#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// Latin letters 10 wide, a space 5, CJK characters 20; "AV" kerns by -3. Ascender 8, lines 12.
class FakeMetrics : public GlyphMetricsSource {
public:
    int advance(char32_t c) const override {
        if (c == U' ') return 5;
        return isCJKCharacter(c) ? 20 : 10;
    }
    int kerning(char32_t a, char32_t b) const override { return a == U'A' && b == U'V' ? -3 : 0; }
    int ascender() const override { return 8; }
    int lineHeight() const override { return 12; }
};

std::u32string u32(const std::string& s) {
    std::u32string out;
    utf8ToUtf32(s, &out);
    return out;
}

// The placed glyphs of each line, as UTF-8.
std::vector<std::string> lineTexts(const TextLayoutResult& r) {
    std::vector<std::u32string> lines(r.lineWidths.size());
    for (const auto& g : r.glyphs) lines[size_t(g.line)].push_back(g.codePoint);
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(utf32ToUtf8(l));
    return out;
}

}  // namespace

TEST(TextLayout, Utf8DecodingReplacesEachMalformedSequence) {
    struct Case {
        std::string text;
        std::u32string expected;
        bool wellFormed;
    } cases[] = {
        {"a", U"a", true},
        {"\xE4\xB9\x90\xE9\x98\x9F", U"\u4E50\u961F", true},  // 乐队
        {"\xF0\x9F\x8E\xB8", U"\U0001F3B8", true},            // four bytes
        {"a\xFF" "b", U"a\uFFFDb", false},                    // bad lead byte
        {"\xC3", U"\uFFFD", false},                           // cut short at the end
        {"\xE4\xB9" "x", U"\uFFFDx", false},                  // cut short before ASCII
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},                 // overlong form of '/'
        {"\xED\xA0\x80", U"\uFFFD", false},                   // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD", false},               // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string out;
        EXPECT_EQ(utf8ToUtf32(c.text, &out), c.wellFormed) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    EXPECT_EQ(utf32ToUtf8(U"a\u4E50\U0001F3B8"), "a\xE4\xB9\x90\xF0\x9F\x8E\xB8");
    EXPECT_EQ(utf8Length("\xE4\xB9\x90\xE9\x98\x9F!"), 3u);
}

TEST(TextLayout, LinesBreakAtSpacesBetweenCJKAndAtLineFeeds) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
        std::vector<float> widths;
    } cases[] = {
        {"hello world", 0, {"helloworld"}, {105}},
        {"hello world", 60, {"hello", "world"}, {50, 50}},  // the space at the break is dropped
        {"hello world", 105, {"helloworld"}, {105}},        // exactly full still fits
        {"ab   cd", 25, {"ab", "cd"}, {20, 20}},            // a run of spaces at the break
        {"abcdefgh", 30, {"abc", "def", "gh"}, {30, 30, 20}},  // a word wider than the line is cut
        {"w", 5, {"w"}, {10}},                              // a line keeps at least one character
        {"ab  ", 0, {"ab"}, {30}},                          // spaces count where no break happens
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 60,  // 你好世界
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96", "\xE7\x95\x8C"}, {60, 20}},
        // 你好。世界: the full stop may not start a line, so 好 goes down with it.
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x82\xE4\xB8\x96\xE7\x95\x8C", 50,
         {"\xE4\xBD\xA0", "\xE5\xA5\xBD\xE3\x80\x82", "\xE4\xB8\x96\xE7\x95\x8C"}, {20, 40, 40}},
        // 「好」: the opening bracket stays with what follows it.
        {"ab\xE3\x80\x8C\xE5\xA5\xBD", 40, {"ab", "\xE3\x80\x8C\xE5\xA5\xBD"}, {20, 40}},
        {"ab \xE4\xBD\xA0\xE5\xA5\xBD", 100, {"ab\xE4\xBD\xA0\xE5\xA5\xBD"}, {65}},
        {"a\nb", 0, {"a", "b"}, {10, 10}},
        {"a\r\nb\rc", 0, {"a", "b", "c"}, {10, 10, 10}},
        {"a\n", 0, {"a", ""}, {10, 0}},
        {"", 0, {}, {}},
        {"a\tb", 0, {"ab"}, {40}},  // a tab is four spaces
        {"AV", 0, {"AV"}, {17}},    // kerning
    };
    FakeMetrics m;
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.maxLineWidth = c.maxWidth;
        TextLayoutResult r = layoutText(u32(c.text), m, o);
        EXPECT_EQ(lineTexts(r), c.lines) << c.text << " in " << c.maxWidth;
        EXPECT_EQ(r.lineWidths, c.widths) << c.text << " in " << c.maxWidth;
        EXPECT_FLOAT_EQ(r.textHeight, 12.f * float(c.lines.size())) << c.text;
    }
}

TEST(TextLayout, GlyphsAreAlignedInsideTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX, baseline;
    } cases[] = {
        // Box 100 x 50, text "ab" 20 wide and one 12-high line, ascender 8.
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 42},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 40, 50 - 19 - 8},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 80, 4},
    };
    FakeMetrics m;
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.dimensions = Size(100, 50);
        o.hAlign = c.h;
        o.vAlign = c.v;
        TextLayoutResult r = layoutText(U"ab", m, o);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.firstX);
        EXPECT_FLOAT_EQ(r.glyphs[1].x, c.firstX + 10);
        EXPECT_FLOAT_EQ(r.glyphs[0].baseline, c.baseline);
        EXPECT_EQ(r.boxSize, Size(100, 50));
    }

    // Without dimensions the box is the text, and lines align against the widest one.
    TextLayoutOptions o;
    o.hAlign = TextHAlignment::RIGHT;
    TextLayoutResult r = layoutText(U"abcd\nab", m, o);
    EXPECT_EQ(r.boxSize, Size(40, 24));
    ASSERT_EQ(r.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(r.glyphs[4].x, 20);
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 16);
    EXPECT_FLOAT_EQ(r.glyphs[4].baseline, 4);
    EXPECT_EQ(r.glyphs[4].index, 5u);  // index in the text as given

    // A fixed width wraps and keeps its width; the height follows the lines. A custom line
    // height spaces the baselines.
    o = TextLayoutOptions();
    o.dimensions = Size(60, 0);
    o.maxLineWidth = 60;
    o.lineHeight = 20;
    r = layoutText(U"hello world", m, o);
    EXPECT_EQ(r.boxSize, Size(60, 40));
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 32);
    EXPECT_FLOAT_EQ(r.glyphs[5].baseline, 12);
}
