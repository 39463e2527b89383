#pragma once

// Fragment programs of the smear canvases (GLSL ES 1.00), written against the stock vertex
// program engine::shaders::positionTextureColorVert: v_texCoord runs over the brush picture and
// v_fragmentColor is the brush sprite's colour and opacity. A brush pixel of alpha at most
// f_alpha_value_paint never changes the canvas. The target pixel under a brush pixel is at
// (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target.

// Plain canvas: the target pixel (or the flat colour) under the brush, or, with b_solid_enable
// 0, black at alpha f_solid_rate (which the erase blend multiplies into the canvas).
extern const char* const smearPositonTextureColor_frag;
// As the canvas, but only where the stencil pixel under the brush passes the alpha threshold
// (above it, or at most it when inverted). Outside the stencil picture reads as transparent.
extern const char* const SmearClippingPositonTextureColor_frag;
extern const char* const SmearClippingBonePositonTextureColor_frag;  // the same text
// Only where the segment pixel (premultiplied) is the segment colour within 1/255 per channel,
// faded by the segment alpha; no erase branch.
extern const char* const SmearSegmentPositonTextureColor_frag;
