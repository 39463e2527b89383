#include "GIFMovie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr uint32_t kMinFrameMs = 50;
constexpr const char* kTag = "gif";

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (reader == nullptr || length <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(length), reader->size - reader->pos);
    if (n > 0) std::memcpy(buffer, reader->data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

struct FrameControl {
    bool transparent = false;
    int disposal = 0;
};

// The last well-formed graphics control block of a frame wins.
FrameControl frameControl(const SavedImage& image) {
    FrameControl fc;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& eb = image.ExtensionBlocks[i];
        if (eb.Function == GRAPHICS_EXT_FUNC_CODE && eb.ByteCount == 4) {
            fc.transparent = (eb.Bytes[0] & 1) != 0;
            fc.disposal = (eb.Bytes[0] >> 2) & 7;
        }
    }
    return fc;
}

int transparentIndex(const SavedImage& image) {
    int index = -1;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& eb = image.ExtensionBlocks[i];
        if (eb.Function == GRAPHICS_EXT_FUNC_CODE && eb.ByteCount == 4 && (eb.Bytes[0] & 1) != 0) index = eb.Bytes[3];
    }
    return index;
}

// Frames about to be cleared again before anyone sees them need not be drawn.
bool willBeCleared(const SavedImage& image) {
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& eb = image.ExtensionBlocks[i];
        if (eb.Function == GRAPHICS_EXT_FUNC_CODE && eb.ByteCount == 4) {
            const int disposal = (eb.Bytes[0] >> 2) & 7;
            if (disposal == 2 || disposal == 3) return true;
        }
    }
    return false;
}

// Index within the map: the map's colour, opaque. Outside it (a damaged file): no colour.
bool mapColor(const ColorMapObject* map, int index, Rgba* out) {
    if (map == nullptr || map->Colors == nullptr || index < 0 || index >= map->ColorCount) return false;
    const GifColorType& c = map->Colors[index];
    out->setColor(255, c.Red, c.Green, c.Blue);
    return true;
}

// The part of a file rectangle that lies on the canvas; empty when none does.
struct Clip {
    uint32_t left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width == 0 || height == 0; }
};

Clip clipToCanvas(const GifImageDesc& desc, const Bitmap& bm) {
    Clip c;
    if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0) return c;
    const uint32_t left = static_cast<uint32_t>(desc.Left), top = static_cast<uint32_t>(desc.Top);
    if (left >= bm.m_width || top >= bm.m_hight) return c;
    c.left = left;
    c.top = top;
    c.width = std::min(static_cast<uint32_t>(desc.Width), bm.m_width - left);
    c.height = std::min(static_cast<uint32_t>(desc.Height), bm.m_hight - top);
    return c;
}

void fillRect(Bitmap* bm, const Clip& c, Rgba color) {
    for (uint32_t y = 0; y < c.height; ++y) {
        Rgba* row = bm->getAddr(c.left, c.top + y);
        std::fill(row, row + c.width, color);
    }
}

}  // namespace

GIFMovie* GIFMovie::create(const char* path) {
    GIFMovie* movie = new GIFMovie();
    if (movie->init(path)) return movie;
    delete movie;
    return nullptr;
}

GIFMovie::~GIFMovie() { close(); }

void GIFMovie::close() {
    if (fGIF != nullptr) {
        int error = 0;
        DGifCloseFile(fGIF, &error);
        fGIF = nullptr;
    }
}

bool GIFMovie::init(const char* path) {
    if (path == nullptr) return false;
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        ENGINE_LOG(Error, kTag, "GIFMovie: cannot read %s", path);
        return false;
    }
    return initWithData(bytes.data(), bytes.size());
}

bool GIFMovie::initWithData(const uint8_t* data, size_t size) {
    close();
    fBitmap.resetBitmap();
    fBackup.resetBitmap();
    fCurrIndex = -1;
    fLastDrawIndex = -1;
    fInfo = Info();
    fCurrTime = kUnset;
    fNeedBitmap = true;
    fPaintingColor = Rgba();
    if (data == nullptr || size == 0) return false;

    MemoryReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (gif == nullptr) {
        ENGINE_LOG(Error, kTag, "GIFMovie: not a GIF (%s)", GifErrorString(error));
        return false;
    }
    // The screen size is known once the header is read: refuse before decoding any raster.
    const size_t pixels =
        static_cast<size_t>(std::max(gif->SWidth, 0)) * static_cast<size_t>(std::max(gif->SHeight, 0));
    if (pixels > kMaxCanvasPixels) {
        ENGINE_LOG(Error, kTag, "GIFMovie: canvas %dx%d is above the %zu pixel budget", gif->SWidth, gif->SHeight,
                   kMaxCanvasPixels);
        DGifCloseFile(gif, &error);
        return false;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        ENGINE_LOG(Error, kTag, "GIFMovie: decoding failed (%s)", GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return false;
    }
    gif->UserData = nullptr;  // the bytes go away with this call
    fGIF = gif;
    return true;
}

int GIFMovie::getGifCount() const { return fGIF != nullptr ? fGIF->ImageCount : 0; }

uint32_t GIFMovie::frameDuration(int index) const {
    if (fGIF == nullptr || index < 0 || index >= fGIF->ImageCount) return kMinFrameMs;
    const SavedImage& image = fGIF->SavedImages[index];
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& eb = image.ExtensionBlocks[i];
        if (eb.Function != GRAPHICS_EXT_FUNC_CODE) continue;
        if (eb.ByteCount <= 3) return kMinFrameMs;
        const uint32_t delay = eb.Bytes[1] + 256u * eb.Bytes[2];  // hundredths of a second
        return std::max(delay * 10, kMinFrameMs);
    }
    return kMinFrameMs;
}

bool GIFMovie::onGetInfo(Info* info) {
    if (fGIF == nullptr) return false;
    uint64_t total = 0;
    for (int i = 0; i < fGIF->ImageCount; ++i) total += frameDuration(i);
    // All ones would read as "not asked yet".
    info->fDuration = static_cast<uint32_t>(std::min<uint64_t>(total, kUnset - 1));
    info->fWidth = static_cast<uint32_t>(std::max(fGIF->SWidth, 0));
    info->fHeight = static_cast<uint32_t>(std::max(fGIF->SHeight, 0));
    info->fIsOpaque = false;
    return true;
}

bool GIFMovie::onSetTime(uint32_t ms) {
    if (fGIF == nullptr || fGIF->ImageCount <= 0) return false;
    uint64_t sum = 0;
    for (int i = 0; i < fGIF->ImageCount; ++i) {
        sum += frameDuration(i);
        if (sum >= ms) {
            fCurrIndex = i;
            return i != fLastDrawIndex;
        }
    }
    fCurrIndex = fGIF->ImageCount - 1;
    return true;
}

GifFrame GIFMovie::getGifFrameByIndex(int index) {
    if (fGIF == nullptr || index < 0 || index >= fGIF->ImageCount) return GifFrame();
    const uint32_t duration = frameDuration(index);
    fCurrIndex = index;
    onGetBitmap(&fBitmap);
    return GifFrame(&fBitmap, gif::FrameData(duration, static_cast<uint32_t>(index)));
}

bool GIFMovie::onGetBitmap(Bitmap* bm) {
    if (fGIF == nullptr || fGIF->ImageCount <= 0 || bm == nullptr) return false;
    if (fGIF->SWidth <= 0 || fGIF->SHeight <= 0) return false;
    const uint32_t width = static_cast<uint32_t>(fGIF->SWidth), height = static_cast<uint32_t>(fGIF->SHeight);
    if (static_cast<size_t>(width) * height > kMaxCanvasPixels) return false;
    if (bm->m_width != width || bm->m_hight != height) {
        // Pixels of another size would be read with the wrong stride.
        bm->resetBitmap();
        bm->m_width = width;
        bm->m_hight = height;
    }

    if (fLastDrawIndex >= 0 && fLastDrawIndex == fCurrIndex) return true;

    int startIndex = fLastDrawIndex + 1;
    if (fLastDrawIndex < 0 || !bm->isValid() || !fBackup.isValid()) {
        if (fBackup.m_width != width || fBackup.m_hight != height) {
            fBackup.resetBitmap();
            fBackup.m_width = width;
            fBackup.m_hight = height;
        }
        if (!bm->hasData() && !bm->allocateBitmap()) return false;
        if (!fBackup.hasData() && !fBackup.allocateBitmap()) return false;
        startIndex = 0;
    } else if (fCurrIndex < startIndex) {
        startIndex = 0;  // time went back (or wrapped): redraw from the first frame
    }
    const int lastIndex = std::clamp(fCurrIndex, 0, fGIF->ImageCount - 1);

    Rgba bgColor;
    if (fGIF->SColorMap != nullptr) mapColor(fGIF->SColorMap, fGIF->SBackGroundColor, &bgColor);

    for (int i = startIndex; i <= lastIndex; ++i) {
        const SavedImage& cur = fGIF->SavedImages[i];
        if (i == 0) {
            if (!frameControl(cur).transparent && fGIF->SColorMap != nullptr) fPaintingColor = bgColor;
            bm->eraseColor(fPaintingColor);
            fBackup.eraseColor(fPaintingColor);
        } else {
            disposeFrameIfNeeded(bm, i - 1, i);
        }
        if (i == lastIndex || !willBeCleared(cur)) drawFrame(bm, i);
    }
    fLastDrawIndex = lastIndex;
    return true;
}

void GIFMovie::disposeFrameIfNeeded(Bitmap* bm, int prev, int cur) {
    const SavedImage& prevImage = fGIF->SavedImages[prev];
    const SavedImage& curImage = fGIF->SavedImages[cur];
    const FrameControl prevFc = frameControl(prevImage);
    const FrameControl curFc = frameControl(curImage);

    if (prevFc.disposal == 2 || prevFc.disposal == 3) {
        const GifImageDesc& p = prevImage.ImageDesc;
        const GifImageDesc& c = curImage.ImageDesc;
        // 64-bit sums: rectangle edges come from the file.
        const bool covers = c.Left <= p.Left && int64_t(c.Left) + c.Width >= int64_t(p.Left) + p.Width &&
                            c.Top <= p.Top && int64_t(c.Top) + c.Height >= int64_t(p.Top) + p.Height;
        if (curFc.transparent || !covers) {
            if (prevFc.disposal == 2) {
                fillRect(bm, clipToCanvas(p, *bm), fPaintingColor);
            } else {
                bm->swap(fBackup);
            }
        }
    }
    if (curFc.disposal == 3) std::memcpy(fBackup.getRGBA(), bm->getRGBA(), bm->getByteLength());
}

void GIFMovie::drawFrame(Bitmap* bm, int index) const {
    const SavedImage& image = fGIF->SavedImages[index];
    const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : fGIF->SColorMap;
    if (map == nullptr || map->Colors == nullptr || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel)) {
        return;
    }
    if (image.RasterBits == nullptr) return;
    const Clip clip = clipToCanvas(image.ImageDesc, *bm);
    if (clip.empty()) return;

    // One lookup per pixel: the transparent index and indexes past the map (damaged files)
    // leave the canvas as it is.
    Rgba table[256];
    bool draws[256];
    const int transparent = transparentIndex(image);
    for (int i = 0; i < 256; ++i) draws[i] = i != transparent && mapColor(map, i, &table[i]);

    const size_t stride = static_cast<size_t>(image.ImageDesc.Width);
    for (uint32_t y = 0; y < clip.height; ++y) {
        const GifPixelType* src = image.RasterBits + y * stride;
        Rgba* dst = bm->getAddr(clip.left, clip.top + y);
        for (uint32_t x = 0; x < clip.width; ++x) {
            const GifPixelType idx = src[x];
            if (draws[idx]) dst[x] = table[idx];
        }
    }
}
