#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFreeType.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

namespace engine {

class Texture2D;

// Where a glyph sits in its atlas page (pixels, rows top first) and how it is placed against
// the pen position.
struct FontLetter {
    bool drawable = false;  // false for glyphs without pixels (spaces)
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    int advance = 0;
};

// The glyphs of one font at one size, rasterised on demand into square pages of 8-bit coverage
// packed in shelves. Each page becomes a texture of premultiplied white (a, a, a, a), so glyph
// quads tinted by their vertex colour draw with the stock textured program and batch with
// sprites. Letters are only ever added, so quads queued earlier stay valid when a page grows.
class FontAtlas : public Ref {
public:
    static constexpr int PADDING = 2;  // empty pixels around every glyph (no bleeding when filtered)

    static FontAtlas* create(FontFreeType* font);
    bool init(FontFreeType* font);
    ~FontAtlas() override;

    FontFreeType* getFont() const { return _font; }

    // Rasterises the code points not yet in the atlas; false when one of them could not be
    // rendered or placed (it then stays without pixels).
    bool prepareLetters(const std::u32string& text);
    // Null until prepared.
    const FontLetter* getLetter(char32_t codePoint) const;
    size_t getLetterCount() const { return _letters.size(); }

    int getPageCount() const { return static_cast<int>(_pages.size()); }
    int getPageSize() const { return _pageSize; }
    const std::vector<uint8_t>& getPageCoverage(int page) const { return _pages[size_t(page)].coverage; }

    // Creates or refreshes the page textures with what was added since the last call; needs a
    // current GL context. True when GL texture bindings were changed doing so.
    bool updateTextures();
    // The page's texture as of the last updateTextures (null before).
    Texture2D* getTexture(int page) const;

    // Texture coordinates of a letter's pixels, u right and v down.
    void getTexCoords(const FontLetter& letter, float* u0, float* v0, float* u1, float* v1) const;

private:
    struct Page {
        std::vector<uint8_t> coverage;
        RefPtr<Texture2D> texture;
        int dirtyTop = 0, dirtyBottom = 0;  // rows changed since the last upload
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool place(int w, int h, int* page, int* x, int* y);
    Page& newPage();

    RefPtr<FontFreeType> _font;
    int _pageSize = 512;
    std::vector<Page> _pages;
    std::unordered_map<char32_t, FontLetter> _letters;
};

// Atlases shared by font path and size. Labels hold what they use; the cache keeps the rest
// until removeUnused (or purge, before the GL context goes away).
class FontAtlasCache {
public:
    // Null when the font cannot be opened; that answer is kept too (until purge), so a broken
    // font is read and logged once, not once per label.
    static FontAtlas* getFontAtlasTTF(const std::string& fontFile, float fontSize);
    static void removeUnused();
    static void purge();
    static size_t size();
};

}  // namespace engine
