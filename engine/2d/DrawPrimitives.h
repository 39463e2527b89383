#pragma once
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Immediate-style line drawing for debug outlines: each call queues its primitive on the
// director's renderer with the current model-view matrix, so it lands where a node's own
// drawing would. Outside a frame (no renderer) it draws nothing.
namespace DrawPrimitives {

void setDrawColor4F(float r, float g, float b, float a);
void setLineWidth(float width);  // in points, 1 by default
void drawLine(const Vec2& from, const Vec2& to);

}  // namespace DrawPrimitives
}  // namespace engine
