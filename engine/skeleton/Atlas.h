#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

struct spAtlas;

enum class spAtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class spAtlasFilter { Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest, MipMapNearestLinear,
                           MipMapLinearLinear };
enum class spAtlasWrap { MirroredRepeat, ClampToEdge, Repeat };

// One picture of an atlas. width and height are the picture's pixel size; rendererObject is the
// texture drawn from it (null when the picture could not be loaded).
struct spAtlasPage {
    spAtlas* atlas = nullptr;
    std::string name;
    int width = 0, height = 0;
    spAtlasFormat format = spAtlasFormat::RGBA8888;
    spAtlasFilter minFilter = spAtlasFilter::Linear, magFilter = spAtlasFilter::Linear;
    spAtlasWrap uWrap = spAtlasWrap::ClampToEdge, vWrap = spAtlasWrap::ClampToEdge;
    RefPtr<Texture2D> rendererObject;

    // Gives the texture the page's filters and wraps.
    void applyTexParameters();
};

// A named rectangle of a page. x, y: top-left corner on the page in pixels; width, height: the
// packed (trimmed) size of the picture as it is shown, before any rotation on the page; rotate:
// stored turned a quarter clockwise (it then covers height x width pixels of the page).
// originalWidth/Height: the untrimmed size; offsetX/Y: where the packed part lies in it, from
// the untrimmed picture's left and bottom edges. u, v, u2, v2: the page rectangle covered, as
// texture coordinates with v = 0 at the top of the page.
struct spAtlasRegion {
    spAtlasPage* page = nullptr;
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotate = false;
    int index = -1;
    float u = 0.f, v = 0.f, u2 = 0.f, v2 = 0.f;

    // Recomputes u, v, u2, v2 from the pixel rectangle and the page size.
    void updateUVs();
};

// Pages and regions read from a text atlas (see docs/skeleton-format.md). Owns both; pointers
// to them stay valid for the atlas's life.
struct spAtlas {
    std::vector<std::unique_ptr<spAtlasPage>> pages;
    std::vector<std::unique_ptr<spAtlasRegion>> regions;

    // Null (and a log line) when the file is missing or malformed. Page pictures are looked up
    // beside the atlas file and loaded through the texture cache; a picture that does not load
    // leaves its page without a texture.
    static std::unique_ptr<spAtlas> createFromFile(const std::string& path);
    // dir: the folder page pictures are relative to ("" for none). loadTextures false reads only
    // the text (pages get no texture and keep the size the text gives).
    static std::unique_ptr<spAtlas> createFromText(const std::string& text, const std::string& dir,
                                                   bool loadTextures = true, std::string* error = nullptr);

    spAtlasRegion* findRegion(const std::string& name) const;
    spAtlasPage* findPage(const std::string& name) const;
    // A new empty page at the end (pages can be added while the game runs).
    spAtlasPage* addPage(const std::string& name);
    // A new region on the page, covering nothing until given a rectangle.
    spAtlasRegion* addRegion(const std::string& name, spAtlasPage* page);
};

}  // namespace engine
