#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
}

// Recolours decoded pictures in place with whole-number hue, saturation and brightness shifts,
// in integer arithmetic, and reads single pixels.
class ImageColorHelper {
public:
    // Hue shift in degrees, saturation and brightness in percent. Gives the same image changed in
    // place (untouched when all shifts are 0); null, with a log line, when it has no pixel data or
    // its pixels are not RGBA with 8-bit channels (pictures read from files without alpha are
    // RGBA in memory, opaque, and are recoloured).
    static engine::Image* imageWithHSB(engine::Image* image, int hue, int saturation, int brightness);
    // Pixel at column x, row y (cut toward zero; row 0 is the first row of the data);
    // (0, 0, 0, 0) outside the picture.
    static engine::Color4B readImageRGBA(engine::Image* image, const engine::Vec2& point);

    // The per-pixel work of imageWithHSB on packed RGBA bytes (r, g, b, a per pixel).
    static void recolourPixels(uint8_t* rgba, size_t pixelCount, int hue, int saturation, int brightness);
};
