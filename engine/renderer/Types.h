#pragma once
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/platform/GL.h"

namespace engine {

struct Tex2F {
    float u = 0.f, v = 0.f;
};

// The one vertex layout of the renderer: position, colour (premultiplied), texture coordinate.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is uploaded as is");

struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

// Source and destination factors, used exactly as given.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;                  // ONE, ZERO
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA (the default)
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
};

// Premultiplication with rounding to nearest: (c * a + 127) / 255.
constexpr uint8_t premultiply(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((static_cast<unsigned>(c) * a + 127u) / 255u);
}
// A node's vertex colour for colour c at opacity o: (r·o, g·o, b·o, o).
constexpr Color4B premultipliedColor(const Color3B& c, uint8_t opacity) {
    return Color4B(premultiply(c.r, opacity), premultiply(c.g, opacity), premultiply(c.b, opacity), opacity);
}
// The same for a float colour whose alpha is scaled by an opacity (0..255).
Color4B premultipliedColor(const Color4F& c, uint8_t opacity = 255);

}  // namespace engine
