/*
 * Reads a text atlas into pages and regions and turns their pixel rectangles into texture
 * coordinates. createFromFile fetches the text and the folder name, then hands both to
 * createFromText, which walks the lines with the current page and region as its state. Pictures
 * are loaded only after the last line has parsed, and UVs are computed last, because they divide
 * by a page size that may come from the loaded picture. The helpers in the unnamed namespace turn
 * words into enum values and enum values into GL constants.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
namespace {

// Text of blanks only has no first character to keep, so it gives "" before the substr arithmetic
// can run on npos.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// "a, b" -> the numbers; false unless exactly `count` integers are there.
bool readInts(const std::string& value, int* out, int count) {
    std::stringstream ss(value);
    std::string part;
    int n = 0;
    while (std::getline(ss, part, ',')) {
        std::string t = trim(part);
        // The count is tested before the store, so out needs room for just count values. On a
        // false result out may already hold the leading numbers, so callers must not use it then.
        if (t.empty() || n >= count) return false;
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12px" leaves end on the p and
        // fails. A number too big for long is clamped to the limit of long, which the range test
        // then rejects; the same test keeps the cast to int exact.
        if (*end != '\0' || v < -1000000 || v > 1000000) return false;
        out[n++] = static_cast<int>(v);
    }
    return n == count;
}

// The match is exact and case-sensitive. On false *f keeps its old value.
bool readFormat(const std::string& v, spAtlasFormat* f) {
    static const std::pair<const char*, spAtlasFormat> names[] = {
        {"Alpha", spAtlasFormat::Alpha},         {"Intensity", spAtlasFormat::Intensity},
        {"LuminanceAlpha", spAtlasFormat::LuminanceAlpha}, {"RGB565", spAtlasFormat::RGB565},
        {"RGBA4444", spAtlasFormat::RGBA4444},   {"RGB888", spAtlasFormat::RGB888},
        {"RGBA8888", spAtlasFormat::RGBA8888}};
    for (const auto& [name, value] : names)
        if (v == name) {
            *f = value;
            return true;
        }
    return false;
}

bool readFilter(const std::string& v, spAtlasFilter* f) {
    static const std::pair<const char*, spAtlasFilter> names[] = {
        {"Nearest", spAtlasFilter::Nearest},
        {"Linear", spAtlasFilter::Linear},
        {"MipMap", spAtlasFilter::MipMap},
        {"MipMapNearestNearest", spAtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", spAtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", spAtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", spAtlasFilter::MipMapLinearLinear}};
    for (const auto& [name, value] : names)
        if (v == name) {
            *f = value;
            return true;
        }
    return false;
}

// Nearest and Linear mean the same for both directions, so they are settled first; the remaining
// modes are valid in GL for minification only.
GLenum glFilter(spAtlasFilter f, bool mag) {
    switch (f) {
        case spAtlasFilter::Nearest: return GL_NEAREST;
        case spAtlasFilter::Linear: return GL_LINEAR;
        default: break;
    }
    if (mag) return GL_LINEAR;  // magnification has no mipmap modes
    // MipMap and MipMapLinearLinear both reach the default and give trilinear sampling.
    switch (f) {
        case spAtlasFilter::MipMapNearestNearest: return GL_NEAREST_MIPMAP_NEAREST;
        case spAtlasFilter::MipMapLinearNearest: return GL_LINEAR_MIPMAP_NEAREST;
        case spAtlasFilter::MipMapNearestLinear: return GL_NEAREST_MIPMAP_LINEAR;
        default: return GL_LINEAR_MIPMAP_LINEAR;
    }
}

GLenum glWrap(spAtlasWrap w) {
    switch (w) {
        case spAtlasWrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
        case spAtlasWrap::Repeat: return GL_REPEAT;
        default: return GL_CLAMP_TO_EDGE;
    }
}

bool isMipMap(spAtlasFilter f) { return f != spAtlasFilter::Nearest && f != spAtlasFilter::Linear; }

}  // namespace

// The fallback to GL_LINEAR changes the local parameters alone: the page's minFilter keeps the
// mode the atlas asked for. Call this again after changing a filter or wrap, since the texture
// gets them only here.
void spAtlasPage::applyTexParameters() {
    if (!rendererObject) return;
    Texture2D::TexParams p;
    p.minFilter = glFilter(minFilter, false);
    p.magFilter = glFilter(magFilter, true);
    p.wrapS = glWrap(uWrap);
    p.wrapT = glWrap(vWrap);
    // Mipmapped sampling needs the levels; without them (non power of two) fall back to plain.
    if (isMipMap(minFilter) && !rendererObject->hasMipmaps() && !rendererObject->generateMipmap())
        p.minFilter = GL_LINEAR;
    rendererObject->setTexParameters(p);
}

// A rotated region covers height pixels across and width pixels down. On a 256 x 128 page, x 64, y
// 32, width 32, height 64 with rotate set gives u = 0.25, v = 0.25, u2 = 128 / 256 = 0.5 and v2 =
// 64 / 128 = 0.5. Without a page or a positive page size everything becomes 0, which avoids the
// division by zero.
void spAtlasRegion::updateUVs() {
    if (!page || page->width <= 0 || page->height <= 0) {
        u = v = u2 = v2 = 0.f;
        return;
    }
    float pw = float(page->width), ph = float(page->height);
    u = float(x) / pw;
    v = float(y) / ph;
    u2 = float(x + (rotate ? height : width)) / pw;
    v2 = float(y + (rotate ? width : height)) / ph;
}

std::unique_ptr<spAtlas> spAtlas::createFromFile(const std::string& path) {
    AssetLoadNote note(path, "atlas");
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(path)) {
        ENGINE_LOGE("atlas file not found: %s", path.c_str());
        return nullptr;
    }
    std::string text = fu->getStringFromFile(path);
    // For "ui/hero.atlas" dir is "ui", so a page named "hero.png" is looked up as "ui/hero.png".
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string error;
    auto atlas = createFromText(text, dir, true, &error);
    if (!atlas) {
        ENGINE_LOGE("atlas %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // A picture that did not load is logged but does not fail the atlas; its page stays, with a
    // null rendererObject.
    for (const auto& p : atlas->pages) {
        if (!p->rendererObject) ENGINE_LOGE("atlas %s: page picture %s not loaded", path.c_str(), p->name.c_str());
    }
    note.done();
    return atlas;
}

std::unique_ptr<spAtlas> spAtlas::createFromText(const std::string& text, const std::string& dir, bool loadTextures,
                                                 std::string* error) {
    auto atlas = std::make_unique<spAtlas>();
    // Returning nullptr through this also frees the half-built atlas, since the local unique_ptr
    // still owns it. The error text is written only if the caller passed a place for it.
    auto fail = [&](int lineNo, const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return nullptr;
    };
    std::stringstream in(text);
    std::string raw;
    spAtlasPage* page = nullptr;
    spAtlasRegion* region = nullptr;
    bool pageSizeGiven = false;
    // Remembers for each finished page whether the text gave its size, to choose between that size
    // and the picture's after parsing.
    std::vector<std::pair<spAtlasPage*, bool>> sizeGiven;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            // A blank line closes the page. Further blank lines find page null and add nothing, so
            // a page is entered once.
            if (page) sizeGiven.emplace_back(page, pageSizeGiven);
            page = nullptr;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        // This comes before the colon is looked at, so the first non-blank line after a gap is a
        // page name even if it contains a colon.
        if (!page) {
            page = atlas->addPage(line);
            pageSizeGiven = false;
            continue;
        }
        // A line without a colon starts a region. From here to the next blank line, keys belong to
        // a region, so page keys must stand before the page's first region; "size" in particular
        // means something else on either side.
        if (colon == std::string::npos) {
            region = atlas->addRegion(line, page);
            continue;
        }
        std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        int n[4];
        if (!region) {
            if (key == "size") {
                if (!readInts(value, n, 2) || n[0] <= 0 || n[1] <= 0) return fail(lineNo, "bad page size");
                page->width = n[0];
                page->height = n[1];
                pageSizeGiven = true;
            } else if (key == "format") {
                if (!readFormat(value, &page->format)) return fail(lineNo, "unknown format " + value);
            } else if (key == "filter") {
                // The minification filter comes first, then magnification, as in
                // "MipMapLinearLinear, Linear".
                size_t comma = value.find(',');
                if (comma == std::string::npos || !readFilter(trim(value.substr(0, comma)), &page->minFilter) ||
                    !readFilter(trim(value.substr(comma + 1)), &page->magFilter))
                    return fail(lineNo, "bad filter " + value);
            } else if (key == "repeat") {
                if (value != "none" && value != "x" && value != "y" && value != "xy")
                    return fail(lineNo, "bad repeat " + value);
                // An axis not named is clamped: "x" repeats across and clamps down the page,
                // "none" clamps both.
                page->uWrap = value.find('x') != std::string::npos ? spAtlasWrap::Repeat : spAtlasWrap::ClampToEdge;
                page->vWrap = value.find('y') != std::string::npos ? spAtlasWrap::Repeat : spAtlasWrap::ClampToEdge;
            } else {
                return fail(lineNo, "unknown page key " + key);
            }
            continue;
        }
        if (key == "rotate") {
            if (value != "true" && value != "false") return fail(lineNo, "bad rotate " + value);
            region->rotate = value == "true";
        } else if (key == "xy") {
            if (!readInts(value, n, 2) || n[0] < 0 || n[1] < 0) return fail(lineNo, "bad xy");
            region->x = n[0];
            region->y = n[1];
        } else if (key == "size") {
            // This also resets the original size, so an orig line must come after the size line or
            // its values are overwritten.
            if (!readInts(value, n, 2) || n[0] < 0 || n[1] < 0) return fail(lineNo, "bad size");
            region->width = n[0];
            region->height = n[1];
            // Untrimmed unless told otherwise.
            region->originalWidth = n[0];
            region->originalHeight = n[1];
        } else if (key == "orig") {
            if (!readInts(value, n, 2) || n[0] < 0 || n[1] < 0) return fail(lineNo, "bad orig");
            region->originalWidth = n[0];
            region->originalHeight = n[1];
        } else if (key == "offset") {
            // Offsets may be negative, unlike positions and sizes.
            if (!readInts(value, n, 2)) return fail(lineNo, "bad offset");
            region->offsetX = n[0];
            region->offsetY = n[1];
        } else if (key == "index") {
            if (!readInts(value, n, 1)) return fail(lineNo, "bad index");
            region->index = n[0];
        } else {
            return fail(lineNo, "unknown region key " + key);
        }
    }
    if (page) sizeGiven.emplace_back(page, pageSizeGiven);
    // Empty or unreadable text: without a page no attachment can find its picture.
    if (atlas->pages.empty()) {
        if (error) *error = "holds no page";
        return nullptr;
    }

    // Running this after the loop means malformed text loads no pictures.
    for (auto& [p, given] : sizeGiven) {
        if (loadTextures) {
            std::string path = dir.empty() ? p->name : dir + "/" + p->name;
            p->rendererObject = TextureCache::getInstance()->addImage(path);
        }
        if (p->rendererObject) {
            // A size given in the text wins over the picture's, because the region rectangles are
            // in the same pixel units. With a 512-wide page, x = 256 stays at u = 0.5 even if the
            // loaded picture is 256 wide.
            if (!given) {
                p->width = p->rendererObject->getPixelsWide();
                p->height = p->rendererObject->getPixelsHigh();
            }
            p->applyTexParameters();
        }
    }
    // A page of unknown size (no size line, picture missing) leaves its regions' UVs at 0.
    for (const auto& r : atlas->regions) r->updateUVs();
    return atlas;
}

// A linear scan in the order of adding: with duplicate names the first region wins.
spAtlasRegion* spAtlas::findRegion(const std::string& name) const {
    for (const auto& r : regions)
        if (r->name == name) return r.get();
    return nullptr;
}

spAtlasPage* spAtlas::findPage(const std::string& name) const {
    for (const auto& p : pages)
        if (p->name == name) return p.get();
    return nullptr;
}

// The vector holds unique_ptrs, so its growth moves the pointers and not the pages; the parser and
// the regions can keep raw page pointers.
spAtlasPage* spAtlas::addPage(const std::string& name) {
    pages.push_back(std::make_unique<spAtlasPage>());
    pages.back()->atlas = this;
    pages.back()->name = name;
    return pages.back().get();
}

// UVs stay 0 here. After filling in the rectangle, call updateUVs; createFromText does so for its
// regions at the end.
spAtlasRegion* spAtlas::addRegion(const std::string& name, spAtlasPage* page) {
    regions.push_back(std::make_unique<spAtlasRegion>());
    regions.back()->name = name;
    regions.back()->page = page;
    return regions.back().get();
}

}  // namespace engine
