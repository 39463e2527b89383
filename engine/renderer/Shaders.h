#pragma once

// Sources of the stock programs (GLSL ES 1.00, highp in fragments). Vertices arrive already in
// world space: the vertex programs only apply the projection. Their outputs are the varyings
// v_fragmentColor (premultiplied vertex colour) and v_texCoord, which custom fragment programs
// written against the stock vertex program read.
namespace engine::shaders {

extern const char* const positionTextureColorVert;  // projection only, no model-view matrix
extern const char* const positionTextureColorFrag;
extern const char* const positionColorVert;
extern const char* const positionColorFrag;
extern const char* const positionTextureAlphaTestFrag;  // discards texels with alpha <= u_alpha_value

}  // namespace engine::shaders
