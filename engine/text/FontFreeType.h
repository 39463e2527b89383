#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// One glyph rasterised as 8-bit coverage, rows top first.
struct GlyphBitmap {
    int width = 0, height = 0;
    int bearingX = 0;  // from the pen position to the bitmap's left edge
    int bearingY = 0;  // from the baseline up to the bitmap's top edge
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// A TrueType or OpenType face (face 0 of a collection) at one pixel size, read through FreeType.
// The file is found through FileUtils' search paths and read once per path: fonts of several
// sizes share its bytes. Metrics are whole pixels (hinted).
class FontFreeType : public Ref {
public:
    // Null (and a log line) when the file is missing or FreeType cannot read it, or for a size
    // that is not above 0.
    static FontFreeType* create(const std::string& fontFile, float fontSize);
    bool init(const std::string& fontFile, float fontSize);
    ~FontFreeType() override;

    const std::string& getFontFile() const { return _fontFile; }  // as asked
    const std::string& getFontPath() const { return _path; }      // resolved
    float getFontSize() const { return _size; }

    int getAscender() const { return _ascender; }
    int getDescender() const { return _descender; }  // below the baseline: 0 or negative
    int getLineHeight() const { return _lineHeight; }

    bool hasGlyph(char32_t codePoint) const;
    // Advance of the code point's glyph (the face's missing-glyph box when it has none).
    int getAdvance(char32_t codePoint) const;
    int getKerning(char32_t left, char32_t right) const;
    // False when FreeType fails to load or render the glyph.
    bool renderGlyph(char32_t codePoint, GlyphBitmap* out) const;

    // The font used when a label names none (or one that does not exist): the first of these
    // that exists. Settable for hosts and tests.
    static void setSystemFontFiles(const std::vector<std::string>& files);
    static std::string getSystemFontFile();
    // Bytes of font files the faces alive now hold, each held copy counted once.
    static size_t getHeldFileBytes();

private:
    FontFreeType() = default;
    struct Face;
    std::unique_ptr<Face> _face;
    std::string _fontFile;
    std::string _path;
    float _size = 0.f;
    int _ascender = 0, _descender = 0, _lineHeight = 0;
};

}  // namespace engine
