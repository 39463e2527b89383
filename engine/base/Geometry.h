/*
 * Supplies the 2-D value types the engine computes with: points, sizes, rectangles and affine
 * transforms. They are plain values that own nothing, and their arithmetic returns new values,
 * apart from the compound operators on Vec2. Rect builds on Vec2 for its origin and Size for its
 * extent, and AffineTransform maps all three. Equality operators compare floats exactly, so
 * computed positions are better compared through fuzzyEquals.
 */
#pragma once
#include <cmath>
#include <string>
#include <string_view>

namespace engine {

// A point or a direction, depending on use. Default construction gives (0,0), so a member of this
// type never starts uninitialised.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison: a coordinate that went through rounding can differ in its last bit, and a
    // NaN coordinate makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Saves the square root when only comparing distances. Compare it with a squared radius:
    // points (0,0) and (3,4) give 25, which is within radius 5 because 5 * 5 = 25.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Signed: positive when o lies counter-clockwise from this vector with y pointing up. (1,0)
    // cross (0,1) is 1 * 1 - 0 * 0 = 1, and swapping the two gives -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector has no direction, so it stays (0,0) instead of becoming NaN through 0 / 0.
        // (3,4) has length 5 and gives (0.6, 0.8).
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const;
    // t is not clamped, so values outside 0 to 1 extrapolate. From (0,0) to (8,4), t = 0.25 gives
    // (2,1) and t = 1.5 gives (12,6).
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    bool fuzzyEquals(const Vec2& o, float eps) const {
        // Tests each axis on its own, so the tolerance is a square and not a circle: (0,0) and
        // (1,1) match with eps 1 although they are about 1.41 apart.
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }

    // The constants are only declared here, because Vec2 is still incomplete inside its own body
    // and cannot hold an initialised member of its own type.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Explicit, so a size never turns into a position unnoticed; callers have to write the
    // conversion out.
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Stored as the minimum corner plus an extent, so moving the origin moves the whole rectangle.
// Rect(10, 20, 100, 50) has its middle at (60, 45) and its maximum corner at (110, 70). Negative
// sizes are not normalised.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        // Two rectangles sharing an edge both contain the points on it. With a negative width the
        // maximum lies below the minimum, so no point passes.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles whose edges touch intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the result. Rect(0, 0, 10, 10) and Rect(10,
        // 0, 5, 5) intersect, since 10 < 10 is false and no gap is found.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    // Common part; an empty rectangle (zero size at the origin) when there is none.
    Rect intersection(const Rect& r) const;
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

// Parses "{x,y}" (spaces allowed); empty or malformed text gives (0,0).
Vec2 pointFromString(std::string_view text);
// The same, telling whether the text was a point: false (and out (0,0)) for empty or malformed text.
bool parsePoint(std::string_view text, Vec2& out);
// Parses "{w,h}" the same way.
Size sizeFromString(std::string_view text);

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so a default-constructed transform leaves points unchanged.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static const AffineTransform IDENTITY;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, because an extent does not move with its position. The result may be
    // negative: with a = 0, b = 1, c = -1, d = 0, a 10 by 4 size becomes -4 by 10.
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    Rect applyToRect(const Rect& r) const;  // bounding box of the transformed rectangle
    // this then t: the result maps p to t.apply(this->apply(p)).
    AffineTransform concat(const AffineTransform& t) const;
    AffineTransform invert() const;
    AffineTransform translate(float x, float y) const;
    AffineTransform scale(float sx, float sy) const;
    AffineTransform rotate(float radians) const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// 180 degrees gives about 3.14159.
inline constexpr float degreesToRadians(float d) { return d * 0.01745329252f; }
inline constexpr float radiansToDegrees(float r) { return r * 57.29577951f; }

}  // namespace engine
