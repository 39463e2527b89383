#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace rigFramework {

// Vector helpers of the collision kit. Differences and perpendiculars are cut toward zero to whole
// numbers, so edge vectors and axes are whole-numbered while projections stay in float.
static inline engine::Vec2 vecFromInts(int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(y)); }
static inline float vecDot(const engine::Vec2& a, const engine::Vec2& b) { return a.x * b.x + a.y * b.y; }
static inline engine::Vec2 vecSub(const engine::Vec2& a, const engine::Vec2& b) {
    return engine::Vec2(std::trunc(a.x - b.x), std::trunc(a.y - b.y));
}
static inline float vecLength(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
static inline engine::Vec2 vecPerp(const engine::Vec2& v) { return engine::Vec2(std::trunc(-v.y), std::trunc(v.x)); }
static inline float vecDistanceSquared(const engine::Vec2& a, const engine::Vec2& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A closed polygon: edges join each point to the next and the last point to the first.
class Polygon {
public:
    using LineDrawer = std::function<void(const engine::Vec2& from, const engine::Vec2& to)>;

    Polygon() = default;
    explicit Polygon(const std::vector<engine::Vec2>& points) : _points(points) {}

    void addVec(const engine::Vec2& point) { _points.push_back(point); }
    // Copy of point index; an index outside 0 .. count - 1 is reported and gives (0, 0).
    engine::Vec2 getVectAt(int index) const;
    int getVecNum() const { return static_cast<int>(_points.size()); }

    // Draws the closed outline with the engine's immediate line primitive (or the one installed).
    void draw() const;
    // Replaces the line primitive draw() uses; null restores the engine's.
    static void setLineDrawer(LineDrawer drawLine);
    // The same segments, in the same order, through any line drawer: last to first, then each
    // point to the next. Fewer than 2 points draw nothing.
    void drawWith(const LineDrawer& drawLine) const;

private:
    std::vector<engine::Vec2> _points;
};

}  // namespace rigFramework

class GameUtils {
public:
    // World-space box covered by the node and all its descendants. A full-screen layer does not
    // count with its own size. A null node is reported and gives the zero rectangle.
    static engine::Rect getNodeTextureBoundingBox(engine::Node* node);
};
