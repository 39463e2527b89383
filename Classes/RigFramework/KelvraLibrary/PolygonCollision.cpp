/*
 * Tests shapes for overlap by projecting them onto axes and looking for a gap, and tests points by
 * counting the polygon edges to their right. The polygon tests try the normals of polygon edges,
 * and the polygon-circle test adds the axes from the polygon's points to the circle's centre; one
 * axis with a gap settles the answer. The rectangle-circle and circle-circle tests compare
 * distances instead. The separating-axis argument holds for convex polygons only, with their
 * points in order around the outline.
 */
#include "PolygonCollision.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace rigFramework {
namespace {

struct Interval {
    float min;
    float max;
};

// Needs at least one point, since point 0 seeds both ends; the collision functions turn empty
// polygons away first.
Interval project(const engine::Vec2& axis, const Polygon& polygon) {
    float d = vecDot(axis, polygon.getVectAt(0));
    Interval r{d, d};
    for (int i = 0; i < polygon.getVecNum(); ++i) {
        d = vecDot(axis, polygon.getVectAt(i));
        if (r.min > d)
            r.min = d;
        else if (d > r.max)
            r.max = d;
    }
    return r;
}

Interval project(const engine::Vec2& axis, const Circle& circle) {
    float d = vecDot(axis, circle.center);
    // The axis is not normalised, so dot products come out scaled by its length and the radius
    // must be too. With axis (0, 2), centre (0, 3) and radius 1 the interval is 4 to 8, twice the
    // true 2 to 4.
    float l = vecLength(axis);
    return {d - circle.radius * l, d + circle.radius * l};
}

// Positive for a gap, zero for touching, negative for an overlap: 0..2 and 3..5 give 1 in either
// order.
float intervalDistance(const Interval& a, const Interval& b) { return a.min < b.min ? b.min - a.max : a.min - b.max; }

// Edge k runs from point k - 1 to point k (the last point precedes point 0).
engine::Vec2 edgeAxis(const Polygon& p, int k) {
    int prev = k == 0 ? p.getVecNum() - 1 : k - 1;
    return vecPerp(vecSub(p.getVectAt(k), p.getVectAt(prev)));
}

bool separatedOnEdges(const Polygon& edges, const Polygon& a, const Polygon& b) {
    for (int k = 0; k < edges.getVecNum(); ++k) {
        engine::Vec2 axis = edgeAxis(edges, k);
        if (intervalDistance(project(axis, a), project(axis, b)) > 0) return true;
    }
    return false;
}

}  // namespace

bool polygonCollision(Polygon a, Polygon b) {
    if (a.getVecNum() == 0 || b.getVecNum() == 0) {
        ENGINE_LOGW("polygonCollision: empty polygon");
        return false;
    }
    return !separatedOnEdges(a, a, b) && !separatedOnEdges(b, a, b);
}

bool polygonCircleCollision(Polygon polygon, Circle circle) {
    if (polygon.getVecNum() == 0) {
        ENGINE_LOGW("polygonCircleCollision: empty polygon");
        return false;
    }
    for (int k = 0; k < polygon.getVecNum(); ++k) {
        engine::Vec2 axis = edgeAxis(polygon, k);
        if (intervalDistance(project(axis, polygon), project(axis, circle)) > 0) return false;
    }
    // Edge normals alone miss a gap that lies diagonally off a corner, so the direction from each
    // point to the centre is tried as well.
    for (int k = 0; k < polygon.getVecNum(); ++k) {
        engine::Vec2 axis = vecSub(circle.center, polygon.getVectAt(k));
        if (intervalDistance(project(axis, polygon), project(axis, circle)) > 0) return false;
    }
    return true;
}

bool rectangleCircleCollision(Rectangl rect, Circle circle) {
    const float cx = circle.center.x, cy = circle.center.y, r = circle.radius;
    if (!(cx > rect.left - r && cx < rect.right + r && cy > rect.bottom - r && cy < rect.top + r)) return false;
    const struct {
        bool applies;
        float x, y;
    } corners[] = {
        {cx < rect.left && cy > rect.top, rect.left, rect.top},
        {cx > rect.right && cy > rect.top, rect.right, rect.top},
        {cx < rect.left && cy < rect.bottom, rect.left, rect.bottom},
        {cx > rect.right && cy < rect.bottom, rect.right, rect.bottom},
    };
    // A corner matters only when the centre lies beyond both of its sides; elsewhere the check
    // against the widened rectangle has already decided.
    for (const auto& c : corners) {
        if (!c.applies) continue;
        engine::Vec2 corner(std::trunc(c.x), std::trunc(c.y));
        if (r * r < vecDistanceSquared(corner, circle.center)) return false;
    }
    return true;
}

bool ptInPolygon(engine::Vec2 p, Polygon polygon) {
    const int n = polygon.getVecNum();
    int count = 0;
    for (int i = 0; i < n; ++i) {
        engine::Vec2 a = polygon.getVectAt(i);
        engine::Vec2 b = polygon.getVectAt((i + 1) % n);
        if (a.y == b.y) continue;
        // The height range is half-open, so where two edges meet on the way up, a point level with
        // their corner counts one of them, not both. Level edges are skipped above, which also
        // keeps the divisor below from being zero.
        if (p.y < std::min(a.y, b.y) || p.y >= std::max(a.y, b.y)) continue;
        double x = static_cast<double>(p.y - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y) +
                   static_cast<double>(a.x);
        if (p.x < x) ++count;
    }
    return count % 2 == 1;
}

bool circleCircleCollision(Circle a, Circle b) {
    float r = a.radius + b.radius;
    return r * r >= vecDistanceSquared(a.center, b.center);
}

}  // namespace rigFramework
