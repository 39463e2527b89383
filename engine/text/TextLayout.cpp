/*
 * Converts between UTF-8 and code points, and places text as glyph positions without knowing where
 * the metrics come from. layoutText first drops control characters, then splits the text at line
 * feeds and passes each paragraph to wrapParagraph, which fills a list of lines as ranges of the
 * cleaned text. The box size and alignment follow from those lines, and a last pass walks each
 * range to place its glyphs. Wrapping and placement must use the same advances and kerning, or
 * aligned lines would miss their edges.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decides where lines may break, what is trimmed at a wrap and which characters produce no glyph.
// The no-break space U+00A0 is not included, so it does not open a break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that must not start a line (they close what precedes them).
bool isClosingPunctuation(char32_t c) {
    // ASCII marks are listed as well, because a Latin comma after an ideograph also reaches this
    // test and must stay on the ideograph's line.
    static const std::u32string_view closers =
        U"、。，．・：；？！）］｝〕〉》」』】〙〗〟’”｠»,.;:?!)]}ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return closers.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (they open what follows them).
bool isOpeningPunctuation(char32_t c) {
    static const std::u32string_view openers = U"（［｛〔〈《「『【〘〖〝‘“｟«([{";
    return openers.find(c) != std::u32string_view::npos;
}

// Whether a line may end between text[p - 1] and text[p].
bool canBreakBefore(const std::u32string& text, size_t p) {
    // Needs p to be at least 1. In "ab cd" the only break is before 'c'; between two ideographs a
    // break is allowed unless punctuation forbids it.
    char32_t before = text[p - 1], at = text[p];
    if (isSpace(at)) return false;  // break after the whole run of spaces instead
    if (isSpace(before)) return true;
    if (!isCJKCharacter(before) && !isCJKCharacter(at)) return false;
    return !isClosingPunctuation(at) && !isOpeningPunctuation(before);
}

// Adds tab handling and range widths to a metrics source. It holds only a reference, so the source
// must outlive it.
class Measure {
public:
    explicit Measure(const GlyphMetricsSource& m) : _m(m) {}
    int advance(char32_t c) const {
        // A tab is a fixed four spaces wide and does not align to tab stops.
        if (c == U'\t') return 4 * _m.advance(U' ');
        return _m.advance(c);
    }
    // Width of text[begin, end).
    float width(const std::u32string& text, size_t begin, size_t end) const {
        float w = 0.f;
        for (size_t i = begin; i < end; ++i) {
            // Kerning applies only inside the range, so the first character of a line is not
            // shifted by the last one of the line before.
            if (i > begin) w += float(_m.kerning(text[i - 1], text[i]));
            w += float(advance(text[i]));
        }
        return w;
    }
    const GlyphMetricsSource& source() const { return _m; }

private:
    const GlyphMetricsSource& _m;
};

struct Line {
    size_t begin = 0, end = 0;  // a range of the cleaned text
    float width = 0.f;
};

// Splits one paragraph (no line feeds) into lines.
void wrapParagraph(const std::u32string& text, size_t begin, size_t end, float maxWidth, const Measure& measure,
                   std::vector<Line>* lines) {
    if (begin == end) {
        // An empty paragraph still makes a line, which is how blank lines keep their height.
        lines->push_back({begin, end, 0.f});
        return;
    }
    size_t start = begin;
    while (start < end) {
        float pen = 0.f;
        size_t lastBreak = 0;  // 0: none yet (a break never comes before the line's first character)
        size_t p = start;
        size_t lineEnd = end;
        for (; p < end; ++p) {
            char32_t c = text[p];
            float w = float(measure.advance(c));
            if (p > start) w += float(measure.source().kerning(text[p - 1], c));
            // Recorded before the overflow test, so the character that does not fit can itself
            // begin the next line.
            if (p > start && canBreakBefore(text, p)) lastBreak = p;
            // The first character is accepted whatever its width, so every line takes at least one
            // and the outer loop moves on. Spaces may run past the limit, since they are trimmed
            // at a wrap. With 10-pixel characters and a limit of 50, "abcd ef" overflows at 'e'
            // and breaks there, leaving "abcd" with width 40.
            if (maxWidth > 0.f && p > start && !isSpace(c) && pen + w > maxWidth) {
                // Without a break opportunity the word is split at the character that overflowed.
                lineEnd = lastBreak ? lastBreak : p;
                break;
            }
            pen += w;
        }
        bool wrapped = p < end;
        // Only wrapped lines lose their trailing spaces; the last line of a paragraph keeps them
        // in its width.
        size_t contentEnd = lineEnd;
        if (wrapped)
            while (contentEnd > start && isSpace(text[contentEnd - 1])) --contentEnd;
        // Measured again because pen can include trimmed spaces and characters that moved to the
        // next line.
        lines->push_back({start, contentEnd, measure.width(text, start, contentEnd)});
        start = lineEnd;
        if (wrapped)
            while (start < end && isSpace(text[start])) ++start;
    }
}

}  // namespace

// Decodes the whole input even when parts are malformed: each bad sequence becomes one U+FFFD and
// the result is false.
bool utf8ToUtf32(std::string_view text, std::u32string* out) {
    out->clear();
    out->reserve(text.size());
    bool ok = true;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out->push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp, min;
        // C0 and C1 are left out because they could only start overlong forms. They fall to the
        // last branch together with stray continuation bytes and anything above F4.
        if (b >= 0xC2 && b <= 0xDF) {
            // min is the smallest code point that needs this many bytes, used below to reject
            // overlong forms. For C3 A9 the lead gives 3, and the next byte makes it 0xE9.
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            out->push_back(kReplacement);
            ok = false;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool bad = false;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (s[j] & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        if (bad || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out->push_back(kReplacement);
            ok = false;
            // Resumes at the byte that broke the sequence, so it is not lost: E2 82 41 gives one
            // U+FFFD and then 'A'.
            i = std::max(j, i + 1);
            continue;
        }
        out->push_back(cp);
        i = j;
    }
    return ok;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values beyond U+10FFFF have no UTF-8 form, so they are written as U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            // The lead byte carries the high bits and each following byte six more: U+00E9 becomes
            // C3 A9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Counts code points by decoding, so a malformed sequence counts as the one U+FFFD it turns into.
size_t utf8Length(std::string_view text) {
    std::u32string u;
    utf8ToUtf32(text, &u);
    return u.size();
}

// Marks characters that may break without a space. Punctuation in these ranges counts too, and
// canBreakBefore then applies its own punctuation rules.
bool isCJKCharacter(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||    // hangul jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||    // radicals
           (c >= 0x3000 && c <= 0x303F) ||    // CJK punctuation
           (c >= 0x3040 && c <= 0x30FF) ||    // kana
           (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, kana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||    // enclosed, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

// Positions have y growing upwards from the bottom of the box. Only maxLineWidth wraps;
// dimensions.width just fixes the box, so a caller wanting both must set both, as Label does.
TextLayoutResult layoutText(const std::u32string& input, const GlyphMetricsSource& metrics,
                            const TextLayoutOptions& options) {
    TextLayoutResult result;
    // Carriage returns and other control characters take no room; "\r\n" is one line feed.
    std::u32string text;
    // Lets glyphs refer to the caller's string: in "a\r\nb" the 'b' is third in the cleaned text
    // but has input index 3.
    std::vector<size_t> origin;  // index in the input of each kept character
    text.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        char32_t c = input[i];
        if (c == U'\r') {
            if (i + 1 < input.size() && input[i + 1] == U'\n') continue;
            c = U'\n';
        }
        if (c < 0x20 && c != U'\n' && c != U'\t') continue;
        if (c == 0x7F) continue;
        text.push_back(c);
        origin.push_back(i);
    }

    Measure measure(metrics);
    std::vector<Line> lines;
    // Empty text has no lines at all, while a trailing line feed adds an empty last line, so "a\n"
    // has two.
    if (!text.empty()) {
        size_t begin = 0;
        for (;;) {
            size_t feed = text.find(U'\n', begin);
            size_t end = feed == std::u32string::npos ? text.size() : feed;
            wrapParagraph(text, begin, end, options.maxLineWidth, measure, &lines);
            if (feed == std::u32string::npos) break;
            begin = feed + 1;
        }
    }

    const float lineHeight = options.lineHeight > 0.f ? options.lineHeight : float(metrics.lineHeight());
    for (const Line& l : lines) {
        result.lineWidths.push_back(l.width);
        result.textWidth = std::max(result.textWidth, l.width);
    }
    result.textHeight = lineHeight * float(lines.size());
    result.boxSize.width = options.dimensions.width > 0.f ? options.dimensions.width : result.textWidth;
    result.boxSize.height = options.dimensions.height > 0.f ? options.dimensions.height : result.textHeight;

    const float boxW = result.boxSize.width, boxH = result.boxSize.height;
    // The y of the first line's top. With a box of 100 and text 40 high it is 100 for top, 70 for
    // centre and 40 for bottom.
    float blockTop = boxH;
    if (options.vAlign == TextVAlignment::CENTER)
        blockTop = boxH - std::floor((boxH - result.textHeight) * 0.5f);
    else if (options.vAlign == TextVAlignment::BOTTOM)
        blockTop = result.textHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = 0.f;
        // Rounded down so that centring does not put glyphs on half pixels. A line wider than the
        // box gets a negative start.
        if (options.hAlign == TextHAlignment::CENTER)
            x = std::floor((boxW - l.width) * 0.5f);
        else if (options.hAlign == TextHAlignment::RIGHT)
            x = boxW - l.width;
        // With a block top of 70, line height 20 and ascender 15, the second line's baseline is at
        // 35.
        const float baseline = blockTop - lineHeight * float(li) - float(metrics.ascender());
        for (size_t i = l.begin; i < l.end; ++i) {
            if (i > l.begin) x += float(metrics.kerning(text[i - 1], text[i]));
            char32_t c = text[i];
            // Spaces and tabs make no glyph but still move the pen below.
            if (!isSpace(c)) result.glyphs.push_back({c, origin[i], int(li), x, baseline});
            x += float(measure.advance(c));
        }
    }
    return result;
}

}  // namespace engine
