/*
 * Packs rendered glyphs into pages of coverage bytes in memory and copies them to GL textures in a
 * separate step, then shares whole atlases through a process-wide cache. A caller runs
 * prepareLetters first, then updateTextures with a GL context, and only then asks for textures and
 * coordinates. Between the two steps each page remembers a range of changed rows, so a later
 * upload sends just those. Letters refer to pages by index, because the page vector may move its
 * elements as it grows.
 */
#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GL.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

FontAtlas* FontAtlas::create(FontFreeType* font) {
    auto* a = new FontAtlas();
    if (a->init(font)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::init(FontFreeType* font) {
    if (!font) return false;
    _font = font;
    // Room for a few rows of the largest glyphs on one page.
    int want = 4 * (font->getLineHeight() + 2 * PADDING);
    // The page doubles until four padded lines fit, up to 2048. A line height of 124 wants 4 * 128
    // = 512 and keeps the start size; 150 wants 616 and gets 1024; 600 wants 2416 and stops at
    // 2048.
    _pageSize = 512;
    while (_pageSize < want && _pageSize < 2048) _pageSize *= 2;
    return true;
}

// Adding a page can reallocate the vector, so references and pointers to earlier pages are invalid
// after this call.
FontAtlas::Page& FontAtlas::newPage() {
    Page p;
    p.coverage.assign(static_cast<size_t>(_pageSize) * _pageSize, 0);
    _pages.push_back(std::move(p));
    return _pages.back();
}

// Shelf packing on the last page; space left on earlier pages is not revisited. On a 512 page a 20
// x 30 glyph takes a 24 x 34 cell: the first lands at (2, 2), and one that arrives with the cursor
// at 500 opens the next shelf at row 34 and lands at (2, 36).
bool FontAtlas::place(int w, int h, int* page, int* x, int* y) {
    const int cw = w + 2 * PADDING, ch = h + 2 * PADDING;
    // Refusing oversized cells up front guarantees that a new page can take whatever gets past
    // this test.
    if (cw > _pageSize || ch > _pageSize) return false;
    if (_pages.empty()) newPage();
    Page* p = &_pages.back();
    if (p->cursorX + cw > _pageSize) {  // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfHeight = 0;
        p->cursorX = 0;
    }
    // The pointer must be replaced here, both to use the new page's zeroed cursors and because the
    // old one may dangle.
    if (p->shelfY + ch > _pageSize) p = &newPage();
    *page = static_cast<int>(_pages.size()) - 1;
    *x = p->cursorX + PADDING;
    *y = p->shelfY + PADDING;
    p->cursorX += cw;
    // The tallest cell sets the shelf height, so the next shelf starts below all glyphs of this
    // one.
    p->shelfHeight = std::max(p->shelfHeight, ch);
    return true;
}

bool FontAtlas::prepareLetters(const std::u32string& text) {
    bool ok = true;
    GlyphBitmap bitmap;
    for (char32_t c : text) {
        if (c < 0x20 || c == 0x7F || _letters.count(c)) continue;  // control characters take no glyph
        FontLetter letter;
        if (!_font->renderGlyph(c, &bitmap)) {
            ENGINE_LOGW("FontAtlas: U+%04X cannot be rendered in \"%s\"", unsigned(c), _font->getFontFile().c_str());
            // The failed letter is stored with its advance, so text keeps its spacing and later
            // calls skip it instead of rendering and logging again.
            letter.advance = _font->getAdvance(c);
            _letters.emplace(c, letter);
            ok = false;
            continue;
        }
        letter.advance = bitmap.advance;
        letter.bearingX = bitmap.bearingX;
        letter.bearingY = bitmap.bearingY;
        letter.width = bitmap.width;
        letter.height = bitmap.height;
        // A space has an advance but no pixels: it takes no room in a page and stays not drawable.
        if (bitmap.width > 0 && bitmap.height > 0) {
            if (place(bitmap.width, bitmap.height, &letter.page, &letter.x, &letter.y)) {
                Page& p = _pages[size_t(letter.page)];
                // The bitmap's rows are packed at its own width while the page's rows are
                // _pageSize apart, hence a copy row by row.
                for (int row = 0; row < bitmap.height; ++row)
                    std::copy_n(bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                                p.coverage.begin() + static_cast<ptrdiff_t>(letter.y + row) * _pageSize + letter.x);
                // The range is half open and equal ends mean clean. A glyph at row 2 with height
                // 10 gives 2..12; another at row 36 with height 8 widens it to 2..44.
                if (p.dirtyTop == p.dirtyBottom) {
                    p.dirtyTop = letter.y;
                    p.dirtyBottom = letter.y + letter.height;
                } else {
                    p.dirtyTop = std::min(p.dirtyTop, letter.y);
                    p.dirtyBottom = std::max(p.dirtyBottom, letter.y + letter.height);
                }
                letter.drawable = true;
            } else {
                ENGINE_LOGW("FontAtlas: U+%04X (%d x %d) does not fit a page", unsigned(c), bitmap.width, bitmap.height);
                ok = false;
            }
        }
        _letters.emplace(c, letter);
    }
    return ok;
}

// The pointer stays valid while the atlas lives: an unordered_map keeps its elements in place when
// it rehashes, and letters are not removed. Control characters answer null even after
// prepareLetters.
const FontLetter* FontAtlas::getLetter(char32_t codePoint) const {
    auto it = _letters.find(codePoint);
    return it == _letters.end() ? nullptr : &it->second;
}

bool FontAtlas::updateTextures() {
    bool touched = false;
    std::vector<uint8_t> rgba;
    for (Page& p : _pages) {
        const bool fresh = !p.texture;
        // A page without a texture is uploaded whole; otherwise full-width rows of the changed
        // range are enough. Rows 10..42 of a 512 page make 32 * 512 * 4 = 65536 bytes.
        if (!fresh && p.dirtyTop == p.dirtyBottom) continue;
        // Premultiplied white: every channel is the coverage.
        const int top = fresh ? 0 : p.dirtyTop, bottom = fresh ? _pageSize : p.dirtyBottom;
        rgba.resize(static_cast<size_t>(bottom - top) * _pageSize * 4);
        const uint8_t* src = p.coverage.data() + static_cast<size_t>(top) * _pageSize;
        for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) std::fill_n(rgba.begin() + ptrdiff_t(i * 4), 4, src[i]);
        touched = true;
        if (fresh) {
            auto* t = Texture2D::create();
            if (!t->initWithData(rgba.data(), rgba.size(), Texture2D::PixelFormat::RGBA8888, _pageSize, _pageSize,
                                 Size(float(_pageSize), float(_pageSize)), true)) {
                ENGINE_LOGE("FontAtlas: page texture of %d pixels could not be made", _pageSize);
                // The texture stays null and the range is kept, so the next call tries the whole
                // page again.
                continue;
            }
            p.texture = t;
        } else {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, p.texture->getName());
            // Rows are _pageSize * 4 bytes long, a multiple of 4, so this alignment adds no
            // padding between them.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _pageSize, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        p.dirtyTop = p.dirtyBottom = 0;
    }
    return touched;
}

Texture2D* FontAtlas::getTexture(int page) const {
    if (page < 0 || page >= getPageCount()) return nullptr;
    return _pages[size_t(page)].texture.get();
}

// The padding is left out: x 2 and width 20 on a 512 page give u from 2/512 to 22/512.
void FontAtlas::getTexCoords(const FontLetter& letter, float* u0, float* v0, float* u1, float* v1) const {
    const float s = float(_pageSize);
    *u0 = float(letter.x) / s;
    *v0 = float(letter.y) / s;
    *u1 = float(letter.x + letter.width) / s;
    *v1 = float(letter.y + letter.height) / s;
}

// --- cache ----------------------------------------------------------------------------------

namespace {
std::map<std::string, RefPtr<FontAtlas>>& atlases() {
    static auto* m = new std::map<std::string, RefPtr<FontAtlas>>();  // outlives static labels
    return *m;
}
// Keys of fonts that failed to open: every label asking for one would otherwise read (and log)
// the file again. A name that does not resolve is keyed by the name, so it is tried again once
// a search path makes it resolve.
std::set<std::string>& failures() {
    static auto* s = new std::set<std::string>();
    return *s;
}
}  // namespace

FontAtlas* FontAtlasCache::getFontAtlasTTF(const std::string& fontFile, float fontSize) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "|%.3f", double(fontSize));
    // Sizes equal to three decimals share an atlas, as 24.0001 and 24.0004 both end in "|24.000".
    // The "?" keeps unresolved names apart from resolved paths.
    std::string key = (path.empty() ? "?" + fontFile : path) + sizeText;
    auto& all = atlases();
    if (!path.empty()) {
        auto it = all.find(key);
        if (it != all.end()) return it->second.get();
    }
    if (failures().count(key)) return nullptr;
    FontFreeType* font = FontFreeType::create(fontFile, fontSize);
    FontAtlas* atlas = font ? FontAtlas::create(font) : nullptr;
    if (!atlas) {
        failures().insert(key);
        return nullptr;
    }
    // The map's RefPtr keeps the atlas alive once the autorelease pool lets go of it.
    all.emplace(key, atlas);
    return atlas;
}

void FontAtlasCache::removeUnused() {
    auto& all = atlases();
    for (auto it = all.begin(); it != all.end();) {
        // A count of 1 means that the cache holds the last reference. An atlas still waiting in
        // the autorelease pool counts higher and survives until a later call.
        if (it->second->getReferenceCount() == 1)
            it = all.erase(it);
        else
            ++it;
    }
}

// Atlases that labels hold live on outside the cache, and the next request for the same font
// builds a new one. Forgetting the failures lets broken fonts be tried again.
void FontAtlasCache::purge() {
    atlases().clear();
    failures().clear();
}

size_t FontAtlasCache::size() { return atlases().size(); }

}  // namespace engine
