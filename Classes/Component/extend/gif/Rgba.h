#pragma once
#include <cstdint>

// One canvas pixel, bytes in memory order red, green, blue, alpha (an RGBA8888 texture row).
// The setters take alpha first, as colours are written elsewhere in this code.
struct Rgba {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    Rgba() = default;
    Rgba(const Rgba& other) = default;
    Rgba& operator=(const Rgba& other) = default;
    Rgba(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b), alpha(a) {}

    void setColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        red = r;
        green = g;
        blue = b;
        alpha = a;
    }

    bool operator==(const Rgba& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

static_assert(sizeof(Rgba) == 4, "a canvas is uploaded as tightly packed RGBA8888");
