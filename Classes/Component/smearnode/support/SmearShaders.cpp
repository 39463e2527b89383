/*
 * Holds the GLSL text the smear canvases stamp with. Each program discards brush pixels at or
 * below the paint threshold, takes the matching target pixel or the flat colour, and multiplies it
 * by the brush's tint. The clipping and segment programs add a further picture that decides which
 * pixels survive. Colours are premultiplied, so fading scales all four channels at once.
 */
#include "SmearShaders.h"

// GLSL ES gives fragment shaders no default float precision, so one has to be declared here.
#define SMEAR_GLSL_HEADER \
    "#ifdef GL_ES\n"      \
    "precision highp float;\n" \
    "#endif\n"

// Adjacent string literals join at compile time, so a uniform added here is declared in every
// program below.
#define SMEAR_COMMON_UNIFORMS                 \
    "varying vec4 v_fragmentColor;\n"         \
    "varying vec2 v_texCoord;\n"              \
    "uniform sampler2D s_texture_paint;\n"    \
    "uniform sampler2D s_texture_target;\n"   \
    "uniform float f_alpha_value_paint;\n"    \
    "uniform float f_alpha_value_target;\n"   \
    "uniform vec2 v_texCoord_target;\n"       \
    "uniform vec2 v_texSize_paint;\n"         \
    "uniform vec2 v_texSize_target;\n"        \
    "uniform int b_solid_enable;\n"           \
    "uniform int b_paint_anti_aliasing;\n"    \
    "uniform vec4 v_color_target;\n"          \
    "uniform int b_color_enable;\n"

// Example: v_texCoord_target (100, 40), a 20 x 20 brush and a 200 x 100 target put brush
// coordinate (0.5, 0.5) at (110, 50), which samples the target at (0.55, 0.5). The paint test uses
// <= and the target test <, so with both thresholds 0 a clear brush pixel is dropped while a clear
// target pixel passes. Both discards come before the b_solid_enable choice, so they limit erasing
// too.
const char* const smearPositonTextureColor_frag = SMEAR_GLSL_HEADER SMEAR_COMMON_UNIFORMS R"(
uniform float f_solid_rate;
void main() {
    vec4 paint = texture2D(s_texture_paint, v_texCoord);
    if (paint.a <= f_alpha_value_paint) discard;
    vec2 targetCoord = (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target;
    vec4 target = v_color_target;
    if (b_color_enable == 0) {
        target = texture2D(s_texture_target, targetCoord);
        if (target.a < f_alpha_value_target) discard;
    }
    vec4 color = v_fragmentColor * target;
    if (b_paint_anti_aliasing == 1) color *= paint.a;
    if (b_solid_enable != 0) gl_FragColor = color;
    else gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);
}
)";

namespace {
// Both clipping canvases draw with this one text.
const char kClippingSource[] = SMEAR_GLSL_HEADER SMEAR_COMMON_UNIFORMS R"(
uniform float f_solid_rate;
uniform int b_stencil_inverted;
uniform sampler2D s_texture_stencil;
uniform vec2 v_texSize_stencil;
uniform vec2 v_texCoord_stencil;
uniform float f_alpha_threshold;
void main() {
    vec4 paint = texture2D(s_texture_paint, v_texCoord);
    if (paint.a <= f_alpha_value_paint) discard;
    vec2 targetCoord = (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target;
    vec4 target = v_color_target;
    if (b_color_enable == 0) {
        target = texture2D(s_texture_target, targetCoord);
        if (target.a < f_alpha_value_target) discard;
    }
    vec2 stencilCoord = (v_texCoord_stencil + v_texCoord * v_texSize_paint) / v_texSize_stencil;
    // Beyond the stencil picture nothing is inside the shape (no clamped edge pixels).
    float inside = step(0.0, stencilCoord.x) * step(0.0, stencilCoord.y) * step(stencilCoord.x, 1.0) *
                   step(stencilCoord.y, 1.0);
    float stencilAlpha = texture2D(s_texture_stencil, stencilCoord).a * inside;
    if (b_stencil_inverted == 0) {
        if (stencilAlpha <= f_alpha_threshold) discard;
    } else {
        if (stencilAlpha > f_alpha_threshold) discard;
    }
    vec4 color = target;
    if (b_paint_anti_aliasing == 1) color *= paint.a;
    color *= v_fragmentColor;
    if (b_solid_enable != 0) gl_FragColor = color;
    else gl_FragColor = vec4(0.0, 0.0, 0.0, f_solid_rate);
}
)";
}  // namespace

// step(a, b) is 1 when b >= a, so inside is 1 only for coordinates from 0 to 1. At x = 1.2 the
// stencil alpha becomes 0: with a threshold of 0 the pixel is dropped normally and kept when
// inverted.
const char* const SmearClippingPositonTextureColor_frag = kClippingSource;
const char* const SmearClippingBonePositonTextureColor_frag = kClippingSource;

// The chosen colour is scaled by segment.a to match premultiplied pixels: channel 200 at alpha 128
// is stored as 100, the product is about 100.4, and the gap of 0.4/255 passes, while a full step
// of 1/255 (0.0039216) is over the limit. A fully transparent pixel would match any colour, as
// both sides are 0, hence its own discard; under a copy blend it would otherwise wipe the canvas
// there.
const char* const SmearSegmentPositonTextureColor_frag = SMEAR_GLSL_HEADER SMEAR_COMMON_UNIFORMS R"(
uniform sampler2D s_texture_segment;
uniform vec2 v_texSize_segment;
uniform vec4 v_color_segment;
void main() {
    vec4 paint = texture2D(s_texture_paint, v_texCoord);
    if (paint.a <= f_alpha_value_paint) discard;
    vec2 offset = v_texCoord_target + v_texCoord * v_texSize_paint;
    vec4 segment = texture2D(s_texture_segment, offset / v_texSize_segment);
    vec3 difference = abs(segment.rgb - v_color_segment.rgb * segment.a);
    if (difference.r > 0.00392 || difference.g > 0.00392 || difference.b > 0.00392) discard;
    if (segment.a == 0.0) discard;
    vec4 color = v_color_target;
    if (b_color_enable == 0) color = texture2D(s_texture_target, clamp(offset / v_texSize_target, 0.0, 1.0));
    if (b_paint_anti_aliasing == 1) color *= paint.a;
    color = color * segment.a * v_fragmentColor;
    gl_FragColor = color;
}
)";
