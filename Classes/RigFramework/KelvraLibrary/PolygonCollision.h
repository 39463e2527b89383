#pragma once
#include "Polygon.h"

namespace rigFramework {

struct Circle {
    Circle() = default;
    Circle(const engine::Vec2& centre, float radius) : center(centre), radius(radius) {}
    Circle(const Circle& other) : center(other.center), radius(other.radius) {}
    ~Circle() {}
    Circle& operator=(const Circle& other) = default;

    engine::Vec2 center;
    float radius = 0.f;
};

// Axis-aligned rectangle; y grows upwards, so top is the largest y.
struct Rectangl {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

// Separating-axis tests: true when no axis separates the shapes (touching counts as overlapping).
// An empty polygon overlaps nothing (reported in the log).
bool polygonCollision(Polygon a, Polygon b);
bool polygonCircleCollision(Polygon polygon, Circle circle);
bool rectangleCircleCollision(Rectangl rect, Circle circle);
// Even-odd rule: points on left and bottom sides count as inside, on right and top sides as outside.
bool ptInPolygon(engine::Vec2 point, Polygon polygon);
// Touching circles overlap.
bool circleCircleCollision(Circle a, Circle b);

}  // namespace rigFramework
