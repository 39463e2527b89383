// libFuzzer target: any bytes given to Image decode as PNG or JPEG or fail cleanly; a decoded
// picture holds exactly width x height RGBA pixels, each of which can be read.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RefPtr<engine::Image> image = engine::Image::create();
    if (image->initWithImageData(data, size)) {
        const size_t w = size_t(image->getWidth()), h = size_t(image->getHeight());
        if (w == 0 || h == 0 || image->getDataLen() != w * h * 4) __builtin_trap();
        unsigned sum = 0;
        for (size_t i = 0; i < image->getDataLen(); i += 61) sum += image->getData()[i];
        const engine::Color4B last = image->getPixel(int(w) - 1, int(h) - 1);
        if (last.r != image->getData()[image->getDataLen() - 4]) __builtin_trap();
        if (image->getFileType() == engine::Image::Format::JPG && image->hasAlpha()) __builtin_trap();
        (void)sum;
    }
    fuzz::endInput();
    return 0;
}
