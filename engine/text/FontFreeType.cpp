/*
 * Opens font files through FreeType and answers measurements and glyph bitmaps in whole pixels.
 * init finds the file, gets its bytes from a shared table, opens a face on them and sets the size;
 * until it succeeds the glyph queries answer 0 or false. The table holds weak pointers, so a
 * file's memory goes when its last face does. Advances are remembered per face, while bitmaps are
 * rendered anew on each request.
 */
#include "engine/text/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// One library for the process. It is never closed: faces may be released during static
// destruction, and closing the library first would free them twice.
FT_Library library() {
    // The initialiser runs once, so a failure is remembered as null and each later init returns
    // false without another attempt.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            ENGINE_LOGE("FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

using FontFiles = std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>>;
FontFiles& fontFiles() {
    static FontFiles files;
    return files;
}

// Font files by resolved path, shared while any face uses them (FreeType reads the bytes
// in place for the face's whole life). A file whose bytes another path already holds shares
// those: a game font may be a copy of the system one, megabytes each.
std::shared_ptr<const std::vector<uint8_t>> fontBytes(const std::string& path) {
    FontFiles& files = fontFiles();
    auto it = files.find(path);
    // An expired entry means that the last face using the file is gone; the bytes are then read
    // again and the entry replaced below.
    if (it != files.end())
        if (auto held = it->second.lock()) return held;
    auto data = std::make_shared<const std::vector<uint8_t>>(FileUtils::getInstance()->getDataFromFile(path));
    // Nothing is recorded for an unreadable or empty file, so the next request reads it afresh.
    if (data->empty()) return nullptr;
    for (const auto& kv : files)
        if (auto held = kv.second.lock(); held && *held == *data) {
            // The copy just read is freed by this assignment, and both paths then refer to one
            // buffer.
            data = held;
            break;
        }
    files[path] = data;
    return data;
}

std::vector<std::string>& systemFontFiles() {
    static std::vector<std::string> files = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return files;
}

// FreeType's 26.6 format counts 64 units to a pixel. Halves round away from zero: 800 is 12.5 and
// gives 13, -96 is -1.5 and gives -2.
int pixels(FT_Pos v26_6) { return static_cast<int>(std::lround(double(v26_6) / 64.0)); }

}  // namespace

// The destructor body runs before the members are destroyed, so the face is closed while its bytes
// still exist. Here face is null when opening failed, and there is nothing to close.
struct FontFreeType::Face {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    FT_Face face = nullptr;
    mutable std::unordered_map<char32_t, int> advances;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

FontFreeType* FontFreeType::create(const std::string& fontFile, float fontSize) {
    auto* f = new FontFreeType();
    if (f->init(fontFile, fontSize)) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

FontFreeType::~FontFreeType() = default;

// Buffers are told apart by address, so two paths sharing one 5 MB buffer add 5 MB, not 10.
size_t FontFreeType::getHeldFileBytes() {
    std::set<const std::vector<uint8_t>*> counted;
    size_t total = 0;
    for (const auto& kv : fontFiles())
        if (auto held = kv.second.lock(); held && counted.insert(held.get()).second) total += held->size();
    return total;
}

bool FontFreeType::init(const std::string& fontFile, float fontSize) {
    // The negated comparison also turns away NaN, which a test for fontSize <= 0 would let
    // through.
    if (!(fontSize > 0.f) || fontFile.empty()) {
        ENGINE_LOGE("FontFreeType: no font or no size (\"%s\", %g)", fontFile.c_str(), double(fontSize));
        return false;
    }
    FT_Library lib = library();
    if (!lib) return false;
    AssetLoadNote note(fontFile, "font");
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        ENGINE_LOGE("FontFreeType: font \"%s\" not found", fontFile.c_str());
        return false;
    }
    // The face is built in a local and moved into the object only at the end. An early return
    // therefore frees it and leaves the members as they were.
    auto face = std::make_unique<Face>();
    face->bytes = fontBytes(path);
    if (!face->bytes) {
        ENGINE_LOGE("FontFreeType: font \"%s\" could not be read", path.c_str());
        return false;
    }
    // Index 0 takes the first font of a collection file. FreeType does not copy the buffer, which
    // is why Face holds on to the bytes.
    if (FT_New_Memory_Face(lib, face->bytes->data(), static_cast<FT_Long>(face->bytes->size()), 0, &face->face) != 0) {
        face->face = nullptr;
        ENGINE_LOGE("FontFreeType: \"%s\" is not a font FreeType can read", path.c_str());
        return false;
    }
    // Glyphs are looked up by Unicode code point, so the Unicode character map has to be the
    // active one.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    // At 72 dpi a point equals a pixel, so size 24 is passed as 1536 and gives 24 pixels per em.
    // The width of 0 means the same as the height.
    if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(double(fontSize) * 64.0)), 72, 72) != 0) {
        ENGINE_LOGE("FontFreeType: \"%s\" cannot be set to size %g", path.c_str(), double(fontSize));
        return false;
    }
    const FT_Size_Metrics& m = face->face->size->metrics;
    _ascender = pixels(m.ascender);
    // The descender is negative below the baseline. A line is at least as tall as both parts
    // together: ascender 19, descender -5 and height 22 give 24.
    _descender = std::min(0, pixels(m.descender));
    _lineHeight = std::max(pixels(m.height), _ascender - _descender);
    note.done();
    _face = std::move(face);
    _fontFile = fontFile;
    _path = path;
    _size = fontSize;
    return true;
}

// Index 0 is the font's missing-glyph entry, so it counts as not having the character.
bool FontFreeType::hasGlyph(char32_t codePoint) const {
    return _face && FT_Get_Char_Index(_face->face, codePoint) != 0;
}

int FontFreeType::getAdvance(char32_t codePoint) const {
    if (!_face) return 0;
    auto it = _face->advances.find(codePoint);
    if (it != _face->advances.end()) return it->second;
    int advance = 0;
    FT_UInt index = FT_Get_Char_Index(_face->face, codePoint);
    // Embedded bitmaps are ignored here as in renderGlyph, so both measure the same outline. A
    // glyph that fails to load is remembered with advance 0.
    if (FT_Load_Glyph(_face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
        advance = pixels(_face->face->glyph->advance.x);
    _face->advances.emplace(codePoint, advance);
    return advance;
}

int FontFreeType::getKerning(char32_t left, char32_t right) const {
    if (!_face || !FT_HAS_KERNING(_face->face)) return 0;
    FT_Vector k{0, 0};
    FT_UInt a = FT_Get_Char_Index(_face->face, left), b = FT_Get_Char_Index(_face->face, right);
    // Default mode gives scaled, grid-fitted distances in 26.6 units; a negative result moves the
    // right glyph closer, -64 by one pixel.
    if (FT_Get_Kerning(_face->face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return pixels(k.x);
}

// A code point the font lacks renders as its missing-glyph picture and still answers true;
// hasGlyph tells the difference. On false, out is left untouched.
bool FontFreeType::renderGlyph(char32_t codePoint, GlyphBitmap* out) const {
    if (!_face) return false;
    FT_UInt index = FT_Get_Char_Index(_face->face, codePoint);
    if (FT_Load_Glyph(_face->face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = _face->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // The copy below takes one byte per pixel, so other formats are refused. An empty bitmap
    // passes in whatever mode, which lets spaces through.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) return false;
    out->width = static_cast<int>(bm.width);
    out->height = static_cast<int>(bm.rows);
    out->bearingX = slot->bitmap_left;
    out->bearingY = slot->bitmap_top;
    out->advance = pixels(slot->advance.x);
    out->coverage.assign(static_cast<size_t>(out->width) * out->height, 0);
    for (int y = 0; y < out->height; ++y) {
        // FreeType's rows can be longer than the width, so the source steps by pitch while the
        // output is packed. The copy is needed because the next glyph load on this face reuses the
        // slot.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out->width, out->coverage.begin() + static_cast<ptrdiff_t>(y) * out->width);
    }
    return true;
}

void FontFreeType::setSystemFontFiles(const std::vector<std::string>& files) { systemFontFiles() = files; }

// The first existing file in list order wins. With none the result is empty, a name that init
// rejects.
std::string FontFreeType::getSystemFontFile() {
    for (const auto& f : systemFontFiles())
        if (FileUtils::getInstance()->isFileExist(f)) return f;
    return {};
}

}  // namespace engine
