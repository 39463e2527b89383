#pragma once
#include "engine/2d/Sprite.h"
#include "engine/base/Geometry.h"

// What the two clipping canvases share: showing a stencil picture centred on the canvas and
// binding it (and, per stamp, its offset) into the canvas program carried by the brush.
class SmearStencil {
public:
    // The picture of `source` becomes the whole of `stencil`, centred on the canvas, and is bound;
    // false (nothing changed) when `source` shows no picture or the same one.
    static bool show(engine::Sprite* stencil, engine::Sprite* source, const engine::Size& canvasSize,
                     engine::Sprite* paint);
    // The brush quad's top-left corner in stencil units (y down) for a stamp at p (canvas
    // coordinates), bound as "v_texCoord_stencil".
    static void bindOffset(engine::Sprite* stencil, engine::Sprite* paint, const engine::Vec2& point);
    static void bindThreshold(engine::Sprite* paint, float threshold);
    static void bindInverted(engine::Sprite* paint, bool inverted);
};
