#pragma once
// Builds GIF files in memory with giflib's encoder, so tests, benchmarks and fuzz seeds
// describe exactly the frames they need.
#include <gif_lib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gif_fixture {

struct Color {
    uint8_t r, g, b;
};

struct Frame {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<uint8_t> pixels;  // width x height colour indexes, rows top to bottom
    std::vector<Color> localMap{};  // none when empty (size must be a power of two)
    bool interlace = false;
    // Graphics control: written as one well-formed block unless noControl or rawControl is set.
    int delay = 10;  // hundredths of a second
    int disposal = 0;
    int transparent = -1;
    bool noControl = false;
    std::vector<std::vector<uint8_t>> rawControl{};  // graphics control blocks written byte for byte
};

struct File {
    int width = 1, height = 1;
    std::vector<Color> globalMap;  // none when empty
    int background = 0;
    std::vector<Frame> frames;
};

inline int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Colour map as giflib wants it; null for an empty list.
inline ColorMapObject* makeMap(const std::vector<Color>& colors) {
    if (colors.empty()) return nullptr;
    std::vector<GifColorType> c(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) c[i] = {colors[i].r, colors[i].g, colors[i].b};
    return GifMakeMapObject(static_cast<int>(c.size()), c.data());
}

inline std::vector<int> rowOrder(int height, bool interlace) {
    std::vector<int> rows;
    if (!interlace) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Interlaced rasters are stored in four passes.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
    return rows;
}

// The encoded bytes; empty when giflib refused the description.
inline std::vector<uint8_t> encode(const File& f) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToVector, &error);
    if (gif == nullptr) return {};
    EGifSetGifVersion(gif, true);
    bool ok = true;
    ColorMapObject* global = makeMap(f.globalMap);
    ok = ok && EGifPutScreenDesc(gif, f.width, f.height, 8, f.background, global) == GIF_OK;
    GifFreeMapObject(global);
    for (const Frame& fr : f.frames) {
        if (!ok) break;
        if (!fr.rawControl.empty()) {
            for (const auto& block : fr.rawControl)
                ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(block.size()),
                                            block.data()) == GIF_OK;
        } else if (!fr.noControl) {
            const uint8_t block[4] = {static_cast<uint8_t>(((fr.disposal & 7) << 2) | (fr.transparent >= 0 ? 1 : 0)),
                                      static_cast<uint8_t>(fr.delay & 0xFF),
                                      static_cast<uint8_t>((fr.delay >> 8) & 0xFF),
                                      static_cast<uint8_t>(fr.transparent >= 0 ? fr.transparent : 0)};
            ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
        }
        ColorMapObject* local = makeMap(fr.localMap);
        ok = ok && EGifPutImageDesc(gif, fr.left, fr.top, fr.width, fr.height, fr.interlace, local) == GIF_OK;
        GifFreeMapObject(local);
        std::vector<GifPixelType> row(static_cast<size_t>(fr.width));
        for (int y : rowOrder(fr.height, fr.interlace)) {
            if (!ok) break;
            for (int x = 0; x < fr.width; ++x) {
                const size_t i = static_cast<size_t>(y) * fr.width + x;
                row[x] = i < fr.pixels.size() ? fr.pixels[i] : 0;
            }
            ok = EGifPutLine(gif, row.data(), fr.width) == GIF_OK;
        }
        // giflib drops (and leaks) its copy of a local map when the next frame has none.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? out : std::vector<uint8_t>{};
}

// A frame of one colour index over its whole rectangle.
inline Frame solid(int left, int top, int width, int height, uint8_t index) {
    Frame fr;
    fr.left = left;
    fr.top = top;
    fr.width = width;
    fr.height = height;
    fr.pixels.assign(static_cast<size_t>(width) * height, index);
    return fr;
}

// A 256-entry palette where entry i is (i, 255 - i, i / 2): every index is told apart.
inline std::vector<Color> rampMap(int count = 256) {
    std::vector<Color> m;
    for (int i = 0; i < count; ++i)
        m.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)});
    return m;
}

}  // namespace gif_fixture
