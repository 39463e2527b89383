#include "ImageColorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"

namespace {

int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The pixel count when the picture is laid out as the recolouring reads it: RGBA, 8 bits per
// channel, 4 bytes per pixel, rows packed. Every engine image is, whether it was read from a PNG
// (with or without alpha), a JPEG or raw pixels; a buffer of another size per pixel is another
// layout (RGB, 16-bit channels...) and gives 0.
size_t rgba8Pixels(const engine::Image& image) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) return 0;
    const size_t pixels = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    return image.getDataLen() == pixels * 4 ? pixels : 0;
}

// Hue rotation by hueShift degrees and saturation shift sat (-255 .. 255 scale) of one pixel.
void hueAndSaturation(int& r, int& g, int& b, int hueShift, int sat) {
    int max = std::max({r, g, b});
    int min = std::min({r, g, b});
    int mid = r + g + b - max - min;
    int delta = max - min;
    if (delta == 0) return;  // a grey has no hue

    int sum = max + min;
    int light = sum >> 1;
    int s = light <= 127 ? delta * 255 / sum : delta * 255 / (510 - sum);

    if (hueShift != 0) {
        int h;
        if (r == max)
            h = (g - b) * 60 / delta;
        else if (g == max)
            h = (b - r) * 60 / delta + 120;
        else
            h = (r - g) * 60 / delta + 240;
        // Brought into 0 .. 359 whatever the shift; 360 would give the same colour as 0.
        h = (h + hueShift % 360) % 360;
        if (h < 0) h += 360;

        int sector = h / 60;
        int f = h % 60;
        if (sector % 2 == 1) f = 60 - f;
        f = (f * 255 + 30) / 60;
        mid = f - (f - 128) * (255 - s) / 255;
        int c = light - 128;
        if (c > 0)
            mid = mid + ((255 - mid) * c + 64) / 128;
        else if (c < 0)
            mid = mid + mid * c / 128;
        mid = clampByte(mid);

        switch (sector) {
            case 0: r = max; g = mid; b = min; break;
            case 1: r = mid; g = max; b = min; break;
            case 2: r = min; g = max; b = mid; break;
            case 3: r = min; g = mid; b = max; break;
            case 4: r = mid; g = min; b = max; break;
            default: r = max; g = min; b = mid; break;
        }
    }

    if (sat != 0) {
        int factor;
        if (sat < 0) {
            factor = sat;
        } else {
            int k = sat + s < 255 ? 255 - sat : s;
            // An almost grey pixel (saturation 0) under full saturation would divide by zero.
            if (k < 1) k = 1;
            factor = 65025 / k - 255;
        }
        r = clampByte(r + (r - light) * factor / 255);
        g = clampByte(g + (g - light) * factor / 255);
        b = clampByte(b + (b - light) * factor / 255);
    }
}

int brighten(int v, int alpha, int bright) {
    if (bright > 0)
        v = ((255 - v) * bright / 255 + v) * alpha / 255;
    else if (bright < 0)
        v = v + v * bright / 255;
    return clampByte(v);
}

}  // namespace

void ImageColorHelper::recolourPixels(uint8_t* rgba, size_t pixelCount, int hue, int saturation, int brightness) {
    if (!rgba) return;
    // Far beyond any useful shift; keeps the integer steps below from overflowing.
    saturation = std::clamp(saturation, -10000, 10000);
    brightness = std::clamp(brightness, -10000, 10000);
    const int sat = saturation * 255 / 100;
    const int bright = brightness * 255 / 100;
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = rgba + i * 4;
        int r = p[0], g = p[1], b = p[2];
        if (r == 0 && g == 0 && b == 0) continue;  // black stays black
        hueAndSaturation(r, g, b, hue, sat);
        const int a = p[3];
        p[0] = static_cast<uint8_t>(brighten(r, a, bright));
        p[1] = static_cast<uint8_t>(brighten(g, a, bright));
        p[2] = static_cast<uint8_t>(brighten(b, a, bright));
    }
}

engine::Image* ImageColorHelper::imageWithHSB(engine::Image* image, int hue, int saturation, int brightness) {
    if (hue == 0 && saturation == 0 && brightness == 0) return image;
    if (!image || !image->getData() || image->getDataLen() == 0) {
        ENGINE_LOGE("Create PixelData error!");
        return nullptr;
    }
    const size_t pixels = rgba8Pixels(*image);
    if (pixels == 0) {
        ENGINE_LOGE("ImageColorHelper: not an RGBA picture of 8-bit channels (%d x %d, %zu bytes); left as it is",
                    image->getWidth(), image->getHeight(), image->getDataLen());
        return nullptr;
    }
    recolourPixels(image->getData(), pixels, hue, saturation, brightness);
    return image;
}

engine::Color4B ImageColorHelper::readImageRGBA(engine::Image* image, const engine::Vec2& point) {
    if (!image || !image->getData() || rgba8Pixels(*image) == 0 || !std::isfinite(point.x) || !std::isfinite(point.y))
        return {0, 0, 0, 0};
    // Cut toward zero, so -0.5 still reads column 0 as the C cast does.
    const double x = std::trunc(point.x), y = std::trunc(point.y);
    if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return {0, 0, 0, 0};
    const size_t index = (static_cast<size_t>(y) * static_cast<size_t>(image->getWidth()) + static_cast<size_t>(x)) * 4;
    if (index + 4 > image->getDataLen()) return {0, 0, 0, 0};
    const uint8_t* p = image->getData() + index;
    return {p[0], p[1], p[2], p[3]};
}
