#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

// UTF-8 to code points. Malformed sequences (bad lead or continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a sequence cut short) become one U+FFFD each and decoding
// carries on; the result says whether the text was well formed.
bool utf8ToUtf32(std::string_view text, std::u32string* out);
std::string utf32ToUtf8(std::u32string_view text);
// Code points in the text (malformed bytes count as the replacement characters they become).
size_t utf8Length(std::string_view text);

// What the layout needs to know about a font, in whole pixels.
class GlyphMetricsSource {
public:
    virtual ~GlyphMetricsSource() = default;
    // Horizontal advance of the code point (0 for one the font cannot show).
    virtual int advance(char32_t codePoint) const = 0;
    // Extra space between the pair (usually negative or 0).
    virtual int kerning(char32_t left, char32_t right) const { return 0; }
    // Distance from the top of a line to its baseline, and from one baseline to the next.
    virtual int ascender() const = 0;
    virtual int lineHeight() const = 0;
};

struct TextLayoutOptions {
    // Lines break before passing this width (0: only at line feeds).
    float maxLineWidth = 0.f;
    // A width or height above 0 fixes that side of the box; otherwise the text's own extent.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    // Above 0: replaces the font's line height.
    float lineHeight = 0.f;
};

// One visible character: its pen position on the baseline, in box coordinates (origin at the
// bottom-left corner of the box, y up).
struct PlacedGlyph {
    char32_t codePoint = 0;
    size_t index = 0;  // position in the laid-out text
    int line = 0;
    float x = 0.f;
    float baseline = 0.f;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces and line feeds are not placed
    std::vector<float> lineWidths;
    float textWidth = 0.f;   // the widest line
    float textHeight = 0.f;  // lines times the line height
    Size boxSize;            // the label's content size
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Lays out text into lines. Line feeds always break ("\r\n" counts as one); with a maximum
// width, lines break at spaces, or between two characters of CJK scripts (never before closing
// punctuation nor after opening punctuation); a word wider than the line is cut where it no
// longer fits. Spaces at a break are dropped; other spaces count in the line's width. Lines
// are aligned inside the box, and the block of lines inside the box's height.
TextLayoutResult layoutText(const std::u32string& text, const GlyphMetricsSource& metrics,
                            const TextLayoutOptions& options);

// True for characters a line may break before or after without a space (CJK ideographs, kana,
// hangul and full-width forms).
bool isCJKCharacter(char32_t c);

}  // namespace engine
