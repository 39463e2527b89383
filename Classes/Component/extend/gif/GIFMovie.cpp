#include "GIFMovie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr uint32_t kMinFrameMs = 50;
constexpr const char* kTag = "gif";

// giflib has no message for some of its codes (0 among them): the code is always given.
std::string giflibError(int code) {
    char text[160];
    if (const char* message = GifErrorString(code))
        std::snprintf(text, sizeof text, "%s, giflib error %d", message, code);
    else
        std::snprintf(text, sizeof text, "giflib error %d", code);
    return text;
}

uint32_t durationOf(const SavedImage& image) {
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& eb = image.ExtensionBlocks[i];
        if (eb.Function != GRAPHICS_EXT_FUNC_CODE) continue;
        if (eb.ByteCount <= 3) return kMinFrameMs;
        const uint32_t delay = eb.Bytes[1] + 256u * eb.Bytes[2];  // hundredths of a second
        return std::max(delay * 10, kMinFrameMs);
    }
    return kMinFrameMs;
}

// Index within the map: the map's colour, opaque. Outside it (a damaged file): no colour.
bool mapColor(const ColorMapObject* map, int index, Rgba* out) {
    if (map == nullptr || map->Colors == nullptr || index < 0 || index >= map->ColorCount) return false;
    const GifColorType& c = map->Colors[index];
    out->setColor(255, c.Red, c.Green, c.Blue);
    return true;
}

// A frame is drawn only with a whole power-of-two table, as files announce them.
bool usableMap(const ColorMapObject* map) {
    return map != nullptr && map->Colors != nullptr && map->BitsPerPixel >= 1 && map->BitsPerPixel <= 8 &&
           map->ColorCount == (1 << map->BitsPerPixel);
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
    fFrames.clear();
    fBytes.clear();
    fInput = Input();
}

int GIFMovie::readInput(GifFileType* gif, unsigned char* buffer, int length) {
    auto* input = static_cast<Input*>(gif->UserData);
    if (input == nullptr || length <= 0 || input->pos >= input->size) return 0;
    const size_t n = std::min(static_cast<size_t>(length), input->size - input->pos);
    std::memcpy(buffer, input->data + input->pos, n);
    input->pos += n;
    return static_cast<int>(n);
}

bool GIFMovie::init(const char* path) {
    if (path == nullptr) return false;
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        ENGINE_LOG(Error, kTag, "GIFMovie: cannot read %s", path);
        engine::AssetRecord::noteLoad(path, "gif", false);
        return false;
    }
    const bool ok = load(std::move(bytes), path);
    engine::AssetRecord::noteLoad(path, "gif", ok);
    return ok;
}

bool GIFMovie::initWithData(const uint8_t* data, size_t size, const char* name) {
    std::vector<uint8_t> bytes;
    if (data != nullptr) bytes.assign(data, data + size);
    return load(std::move(bytes), name);
}

bool GIFMovie::load(std::vector<uint8_t> bytes, const char* name) {
    close();
    fBitmap.resetBitmap();
    fBackup.resetBitmap();
    fCurrIndex = -1;
    fLastDrawIndex = -1;
    fInfo = Info();
    fCurrTime = kUnset;
    fNeedBitmap = true;
    fPaintingColor = Rgba();
    fNeedsBackup = false;
    fName = name != nullptr ? name : "GIF data in memory";
    if (bytes.empty()) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: no data", fName.c_str());
        return false;
    }

    fBytes = std::move(bytes);
    fInput = Input{fBytes.data(), fBytes.size(), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&fInput, readInput, &error);
    if (gif == nullptr) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: not a GIF (%s)", fName.c_str(), giflibError(error).c_str());
        close();
        return false;
    }
    // The screen size is known once the header is read: refuse before reading any frame.
    const size_t pixels =
        static_cast<size_t>(std::max(gif->SWidth, 0)) * static_cast<size_t>(std::max(gif->SHeight, 0));
    if (pixels > kMaxCanvasPixels) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: canvas %dx%d is above the %zu pixel budget", fName.c_str(),
                   gif->SWidth, gif->SHeight, kMaxCanvasPixels);
        DGifCloseFile(gif, &error);
        close();
        return false;
    }
    if (!readRecords(gif)) {
        DGifCloseFile(gif, &error);
        close();
        return false;
    }
    fGIF = gif;
    for (const FrameInfo& f : fFrames) fNeedsBackup = fNeedsBackup || f.disposal == 3;
    return true;
}

bool GIFMovie::readRecords(GifFileType* gif) {
    uint64_t totalPixels = 0;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            ENGINE_LOG(Error, kTag, "GIFMovie: %s: reading failed after %zu frames (%s)", fName.c_str(),
                       fFrames.size(), giflibError(gif->Error).c_str());
            return false;
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif)) return false;
            continue;
        }
        // An image descriptor: giflib accepts no other record.
        FrameInfo frame;
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            ENGINE_LOG(Error, kTag, "GIFMovie: %s: frame %zu: reading its descriptor failed (%s)", fName.c_str(),
                       fFrames.size(), giflibError(gif->Error).c_str());
            return false;
        }
        // giflib has just read the minimum code size, the first byte of the frame's pixel data.
        frame.rasterOffset = fInput.pos - 1;
        const int index = gif->ImageCount - 1;
        SavedImage& image = gif->SavedImages[index];
        // The extensions read since the previous frame belong to this one.
        image.ExtensionBlocks = gif->ExtensionBlocks;
        image.ExtensionBlockCount = gif->ExtensionBlockCount;
        gif->ExtensionBlocks = nullptr;
        gif->ExtensionBlockCount = 0;
        if (!checkFrameBudget(gif, index, &totalPixels) || !skipRaster(gif)) return false;

        frame.duration = durationOf(image);
        // The last well-formed graphics control block wins.
        for (int i = 0; i < image.ExtensionBlockCount; ++i) {
            const ExtensionBlock& eb = image.ExtensionBlocks[i];
            if (eb.Function != GRAPHICS_EXT_FUNC_CODE || eb.ByteCount != 4) continue;
            frame.transparent = (eb.Bytes[0] & 1) != 0;
            frame.disposal = (eb.Bytes[0] >> 2) & 7;
            if (frame.transparent) frame.transparentIndex = eb.Bytes[3];
            frame.willBeCleared = frame.willBeCleared || frame.disposal == 2 || frame.disposal == 3;
        }
        fFrames.push_back(frame);
    }
    if (fFrames.empty()) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: no images", fName.c_str());
        return false;
    }
    return true;
}

bool GIFMovie::readExtension(GifFileType* gif) {
    int function = 0;
    GifByteType* data = nullptr;
    bool ok = DGifGetExtension(gif, &function, &data) == GIF_OK;
    // Kept as giflib's own reader keeps them: the first sub-block under the extension's code, the
    // rest as continuation blocks, until the frame they precede takes them.
    if (ok && data != nullptr) {
        ok = GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, function, data[0], &data[1]) ==
             GIF_OK;
        while (ok) {
            ok = DGifGetExtensionNext(gif, &data) == GIF_OK;
            if (!ok || data == nullptr) break;
            ok = GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE,
                                      data[0], &data[1]) == GIF_OK;
        }
    }
    if (!ok) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: reading an extension failed after %zu frames (%s)", fName.c_str(),
                   fFrames.size(), giflibError(gif->Error).c_str());
    }
    return ok;
}

bool GIFMovie::checkFrameBudget(GifFileType* gif, int index, uint64_t* totalPixels) {
    const GifImageDesc& d = gif->SavedImages[index].ImageDesc;
    if (d.Width <= 0 || d.Height <= 0) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: frame %d is empty (%dx%d)", fName.c_str(), index, d.Width, d.Height);
        return false;
    }
    const uint64_t pixels = static_cast<uint64_t>(d.Width) * static_cast<uint64_t>(d.Height);
    if (pixels > kMaxFramePixels) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: frame %d of %dx%d on a %dx%d canvas is above the %zu pixel frame budget",
                   fName.c_str(), index, d.Width, d.Height, gif->SWidth, gif->SHeight, kMaxFramePixels);
        return false;
    }
    *totalPixels += pixels;
    if (*totalPixels > kMaxTotalFramePixels) {
        ENGINE_LOG(Error, kTag,
                   "GIFMovie: %s: frames 0 to %d hold %" PRIu64 " pixels, above the %" PRIu64
                   " pixel budget for all frames",
                   fName.c_str(), index, *totalPixels, kMaxTotalFramePixels);
        return false;
    }
    return true;
}

// Steps over a frame's compressed blocks without decoding them.
bool GIFMovie::skipRaster(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    bool ok = DGifGetCode(gif, &codeSize, &block) == GIF_OK;
    while (ok && block != nullptr) ok = DGifGetCodeNext(gif, &block) == GIF_OK;
    if (!ok) {
        ENGINE_LOG(Error, kTag, "GIFMovie: %s: frame %zu: reading its pixels failed (%s)", fName.c_str(),
                   fFrames.size(), giflibError(gif->Error).c_str());
    }
    return ok;
}

int GIFMovie::getGifCount() const { return fGIF != nullptr ? static_cast<int>(fFrames.size()) : 0; }

uint32_t GIFMovie::frameDuration(int index) const {
    if (fGIF == nullptr || index < 0 || index >= getGifCount()) return kMinFrameMs;
    return fFrames[index].duration;
}

bool GIFMovie::onGetInfo(Info* info) {
    if (fGIF == nullptr) return false;
    uint64_t total = 0;
    for (const FrameInfo& f : fFrames) total += f.duration;
    // All ones would read as "not asked yet".
    info->fDuration = static_cast<uint32_t>(std::min<uint64_t>(total, kUnset - 1));
    info->fWidth = static_cast<uint32_t>(std::max(fGIF->SWidth, 0));
    info->fHeight = static_cast<uint32_t>(std::max(fGIF->SHeight, 0));
    info->fIsOpaque = false;
    return true;
}

bool GIFMovie::onSetTime(uint32_t ms) {
    if (fGIF == nullptr || fFrames.empty()) return false;
    uint64_t sum = 0;
    for (int i = 0; i < getGifCount(); ++i) {
        sum += fFrames[i].duration;
        if (sum >= ms) {
            fCurrIndex = i;
            return i != fLastDrawIndex;
        }
    }
    fCurrIndex = getGifCount() - 1;
    return true;
}

GifFrame GIFMovie::getGifFrameByIndex(int index) {
    if (fGIF == nullptr || index < 0 || index >= getGifCount()) return GifFrame();
    const uint32_t duration = frameDuration(index);
    fCurrIndex = index;
    onGetBitmap(&fBitmap);
    return GifFrame(&fBitmap, gif::FrameData(duration, static_cast<uint32_t>(index)));
}

bool GIFMovie::onGetBitmap(Bitmap* bm) {
    if (fGIF == nullptr || fFrames.empty() || bm == nullptr) return false;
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
    if (fLastDrawIndex < 0 || !bm->isValid() || (fNeedsBackup && !fBackup.isValid())) {
        if (!bm->hasData() && !bm->allocateBitmap()) return false;
        if (fNeedsBackup) {
            if (fBackup.m_width != width || fBackup.m_hight != height) {
                fBackup.resetBitmap();
                fBackup.m_width = width;
                fBackup.m_hight = height;
            }
            if (!fBackup.hasData() && !fBackup.allocateBitmap()) return false;
        }
        startIndex = 0;
    } else if (fCurrIndex < startIndex) {
        startIndex = 0;  // time went back (or wrapped): redraw from the first frame
    }
    const int lastIndex = std::clamp(fCurrIndex, 0, getGifCount() - 1);

    Rgba bgColor;
    if (fGIF->SColorMap != nullptr) mapColor(fGIF->SColorMap, fGIF->SBackGroundColor, &bgColor);

    for (int i = startIndex; i <= lastIndex; ++i) {
        // Frames that would be cleared again before being seen are not drawn.
        const bool draw = i == lastIndex || !fFrames[i].willBeCleared;
        if (i > 0) {
            disposeFrame(bm, i - 1, i);
            if (draw) drawFrame(bm, i);
            continue;
        }
        if (!fFrames[0].transparent && fGIF->SColorMap != nullptr) fPaintingColor = bgColor;
        if (fNeedsBackup) fBackup.eraseColor(fPaintingColor);
        // A first frame that paints every pixel needs no erased canvas beneath it, unless it
        // stops short.
        const bool paintsAll = draw && paintsWholeCanvas(0, *bm);
        if (!paintsAll) bm->eraseColor(fPaintingColor);
        if (draw && !drawFrame(bm, 0) && paintsAll) {
            bm->eraseColor(fPaintingColor);
            drawFrame(bm, 0);
        }
    }
    fLastDrawIndex = lastIndex;
    return true;
}

bool GIFMovie::paintsWholeCanvas(int index, const Bitmap& bm) const {
    const GifImageDesc& d = fGIF->SavedImages[index].ImageDesc;
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : fGIF->SColorMap;
    // Every byte a raster can hold has a colour and none is transparent.
    return d.Left == 0 && d.Top == 0 && static_cast<uint32_t>(d.Width) >= bm.m_width &&
           static_cast<uint32_t>(d.Height) >= bm.m_hight && fFrames[index].transparentIndex < 0 && usableMap(map) &&
           map->ColorCount == 256;
}

// Every disposal is carried out, even under a frame that covers the rectangle: the next frame may
// not paint every pixel (an index past its map) and, with disposal 3, it saves the canvas as
// disposed. Skipping it would make the picture depend on which frames were drawn before.
void GIFMovie::disposeFrame(Bitmap* bm, int prev, int cur) {
    const int disposal = fFrames[prev].disposal;
    if (disposal == 2) {
        fillRect(bm, clipToCanvas(fGIF->SavedImages[prev].ImageDesc, *bm), fPaintingColor);
    } else if (disposal == 3) {
        bm->swap(fBackup);
    }
    if (fFrames[cur].disposal == 3) std::memcpy(fBackup.getRGBA(), bm->getRGBA(), bm->getByteLength());
}

// Decodes the frame from the file and paints each line as it comes; false when its pixels stop
// short (the lines decoded so far stay drawn).
bool GIFMovie::drawFrame(Bitmap* bm, int index) {
    const GifImageDesc& desc = fGIF->SavedImages[index].ImageDesc;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : fGIF->SColorMap;
    if (!usableMap(map)) return true;
    const Clip clip = clipToCanvas(desc, *bm);
    if (clip.empty()) return true;

    // One lookup per pixel: the transparent index and indexes past the map (damaged files)
    // leave the canvas as it is.
    Rgba table[256];
    bool draws[256];
    bool drawsAll = true;
    for (int i = 0; i < 256; ++i) {
        draws[i] = i != fFrames[index].transparentIndex && mapColor(map, i, &table[i]);
        drawsAll = drawsAll && draws[i];
    }

    // Rows below the canvas are never decoded. Interlaced rows come in four passes: decoding
    // stops after the last one that lands on the canvas.
    const uint32_t rows = static_cast<uint32_t>(desc.Height);
    std::vector<uint32_t>& order = fRowOrder;
    order.clear();
    if (desc.Interlace) {
        const uint32_t first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (uint32_t y = first[pass]; y < rows; y += step[pass]) order.push_back(y);
        while (!order.empty() && order.back() >= clip.height) order.pop_back();
    } else {
        for (uint32_t y = 0; y < clip.height; ++y) order.push_back(y);
    }

    const size_t width = static_cast<size_t>(desc.Width);
    if (!fDecoder) fDecoder = std::make_unique<GifLineDecoder>();
    if (!fDecoder->start(fBytes.data(), fBytes.size(), fFrames[index].rasterOffset, width * order.size())) {
        logDamage(index, fDecoder->error());
        return false;
    }
    for (size_t r = 0; r < order.size(); ++r) {
        if (!fDecoder->decodeTo((r + 1) * width)) {
            logDamage(index, fDecoder->error());
            return false;
        }
        const uint32_t y = order[r];
        if (y >= clip.height) continue;
        const uint8_t* line = fDecoder->pixels() + r * width;
        Rgba* dst = bm->getAddr(clip.left, clip.top + y);
        if (drawsAll) {
            for (uint32_t x = 0; x < clip.width; ++x) dst[x] = table[line[x]];
        } else {
            for (uint32_t x = 0; x < clip.width; ++x)
                if (draws[line[x]]) dst[x] = table[line[x]];
        }
    }
    return true;
}

void GIFMovie::logDamage(int index, const char* why) {
    FrameInfo& frame = fFrames[index];
    if (frame.damageLogged) return;
    frame.damageLogged = true;
    ENGINE_LOG(Error, kTag, "GIFMovie: %s: frame %d is damaged, drawn as far as it decodes (%s)", fName.c_str(), index,
               why);
}
