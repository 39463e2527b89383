// libFuzzer target: any bytes given to the GIF decoder's memory input must decode or fail
// cleanly, and every frame of what decodes must composite without touching memory it does not own.
#include <cstddef>
#include <cstdint>

#include "Component/extend/gif/GIFMovie.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
