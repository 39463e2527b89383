/*
 * Reads the view's screen into a local pixel buffer and builds an image from it, giving null when
 * there is no view or either step fails.
 */
#include "engine/renderer/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"

namespace engine {

Image* captureScreen(GLView* view) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!view || !view->readScreenPixels(pixels, w, h)) return nullptr;
    Image* image = Image::create();
    if (!image || !image->initWithRawData(pixels.data(), pixels.size(), w, h, 8, true)) return nullptr;
    return image;
}

}  // namespace engine
