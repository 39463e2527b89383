/*
 * Defines the blend presets and the float version of the premultiplied colour.
 */
#include "engine/renderer/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

const BlendFunc BlendFunc::DISABLE = {GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {GL_SRC_ALPHA, GL_ONE};

Color4B premultipliedColor(const Color4F& c, uint8_t opacity) {
    auto toByte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    // Alpha comes first, as the channels need its final value: alpha 0.5 becomes 128, opacity 128
    // makes it 64, and red 1.0 ends as 64.
    uint8_t a = premultiply(toByte(c.a), opacity);
    return Color4B(premultiply(toByte(c.r), a), premultiply(toByte(c.g), a), premultiply(toByte(c.b), a), a);
}

}  // namespace engine
