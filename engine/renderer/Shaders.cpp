/*
 * Holds GLSL source text, to be compiled as pairs of one vertex and one fragment program. Paired
 * stages must declare the same varyings, so a fragment program reading v_texCoord needs the
 * textured vertex program. Precision lines sit behind GL_ES because early desktop GLSL rejects
 * them.
 */
#include "engine/renderer/Shaders.h"

namespace engine::shaders {

const char* const positionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const positionTextureColorFrag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* const positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const positionColorFrag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The test reads the texel's own alpha before the vertex colour is applied, so fading a vertex
// never changes which pixels are discarded. With u_alpha_value 0.5, a texel at exactly 0.5 is
// dropped.
const char* const positionTextureAlphaTestFrag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alpha_value) discard;
    gl_FragColor = v_fragmentColor * texel;
}
)";

}  // namespace engine::shaders
