/*
 * Holds the shared screen geometry and converts design points and sizes by it. Until the values
 * are written the type and offset are zero, and conversions return their input unchanged.
 */
#include "RigResolution.h"

namespace rigFramework {

int RESOLUTION_TYPE = 0;
engine::Size DESIGN_SIZE(0.f, 0.f);
float DESIGN_SCALE = 0.f;
float BAC_SCALE = 0.f;
engine::Size SCREEN_SIZE(0.f, 0.f);
engine::Size DESIGN_OFFSET(0.f, 0.f);

engine::Vec2 CFVec2(float x, float y, bool doubleOffset, bool addOffset) {
    // Doubling comes before the offset, which is not doubled by the type. With type 1 and offset
    // (10, 20), point (100, 50) becomes (200, 100), then (220, 140) with doubleOffset or (210,
    // 120) with addOffset alone.
    engine::Vec2 p = RESOLUTION_TYPE == 1 ? engine::Vec2(2.f * x, 2.f * y) : engine::Vec2(x, y);
    if (doubleOffset) {
        p.x += 2.f * DESIGN_OFFSET.width;
        p.y += 2.f * DESIGN_OFFSET.height;
    } else if (addOffset) {
        p.x += DESIGN_OFFSET.width;
        p.y += DESIGN_OFFSET.height;
    }
    return p;
}

engine::Vec2 CFVec2(const engine::Vec2& point, bool doubleOffset, bool addOffset) {
    return CFVec2(point.x, point.y, doubleOffset, addOffset);
}

engine::Size CFSize(const engine::Size& size) {
    if (RESOLUTION_TYPE == 1) return engine::Size(size.width * 2.f, size.height * 2.f);
    return size;
}

}  // namespace rigFramework
