#pragma once
#include "engine/base/Geometry.h"

// Screen geometry of the running device, in design units. Written once by the launch delegate
// before the first scene exists and read everywhere afterwards.
namespace rigFramework {

// 0: design coordinates as they are; 1: HD, design coordinates doubled.
extern int RESOLUTION_TYPE;
// The delegate's design size (640 x 960).
extern engine::Size DESIGN_SIZE;
// The smaller and the larger of the two frame-to-design ratios.
extern float DESIGN_SCALE;
extern float BAC_SCALE;
// The visible area in design units: the frame over DESIGN_SCALE, at least the design size.
extern engine::Size SCREEN_SIZE;
// Margin on each side when the design area is centred in the visible area (width = x, height = y).
extern engine::Size DESIGN_OFFSET;

// A design point as a layout point: doubled in HD; plus twice the offset with the first flag, else
// plus the offset once with the second.
engine::Vec2 CFVec2(float x, float y, bool doubleOffset = false, bool addOffset = false);
engine::Vec2 CFVec2(const engine::Vec2& point, bool doubleOffset = false, bool addOffset = false);
// A design size for the current resolution type (doubled in HD).
engine::Size CFSize(const engine::Size& size);

}  // namespace rigFramework
