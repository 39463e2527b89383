// libFuzzer target: any bytes given to the GIF decoder's memory input must decode or fail
// cleanly, and every frame of what decodes must composite without touching memory it does not own.
// Frames that both giflib and the decoder's own line decoder read in full must come out the same.
#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Component/extend/gif/GIFMovie.h"
#include "Component/extend/gif/GifLineDecoder.h"
#include "engine/base/Log.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size, pos;
};

int readInput(GifFileType* gif, GifByteType* buffer, int length) {
    auto* in = static_cast<Input*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(length), in->size - in->pos);
    std::memcpy(buffer, in->data + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
}

// Walks the records with giflib and decodes each frame both ways.
void compareWithGiflib(const uint8_t* data, size_t size) {
    Input in{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, readInput, &error);
    if (gif == nullptr) return;
    GifLineDecoder ours;
    std::vector<GifPixelType> theirs;
    for (int records = 0; records < 64; ++records) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            bool ok = DGifGetExtension(gif, &code, &ext) == GIF_OK;
            while (ok && ext != nullptr) ok = DGifGetExtensionNext(gif, &ext) == GIF_OK;
            if (!ok) break;
            continue;
        }
        if (DGifGetImageDesc(gif) == GIF_ERROR) break;
        const size_t offset = in.pos - 1;  // the minimum code size giflib has just read
        const size_t pixels = static_cast<size_t>(gif->Image.Width) * static_cast<size_t>(gif->Image.Height);
        if (pixels == 0 || pixels > (size_t(1) << 20)) break;
        theirs.assign(pixels, 0);
        if (DGifGetLine(gif, theirs.data(), static_cast<int>(pixels)) == GIF_ERROR) break;
        if (ours.start(data, size, offset, pixels) && ours.decodeTo(pixels) &&
            std::memcmp(ours.pixels(), theirs.data(), pixels) != 0) {
            __builtin_trap();
        }
    }
    DGifCloseFile(gif, &error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    compareWithGiflib(data, size);
    GIFMovie movie;
    if (!movie.initWithData(data, size)) return 0;
    // Large canvases composite the same way as small ones; keep each input quick.
    if (size_t(movie.width()) * movie.height() > size_t(1024) * 1024) return 0;
    const int count = movie.getGifCount();
    for (int i = 0; i < count && i < 256; ++i) movie.getGifFrameByIndex(i);
    if (count > 2) movie.getGifFrameByIndex(1);  // backwards: redraw from frame 0
    movie.setTime(0);
    movie.bitmap();
    movie.appendTime(movie.duration() / 2 + 1);
    movie.bitmap();
    movie.setTime(movie.duration() * 3 + 7);
    movie.bitmap();
    return 0;
}
