/*
 * Holds the shared geometry and colour constants and the arithmetic for points, rectangles, 2-D
 * affine transforms and 4x4 matrices. Text in braces becomes points and sizes through one common
 * parser. Affine transforms and matrices convert into each other, but they compose in opposite
 * orders: concat() applies the left operand first, operator* the right one. Inverting a singular
 * transform gives the identity instead of an error.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"

namespace engine {

// Anchors are fractions of a size with y pointing up, so top is 1 and bottom is 0.
const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.f, 1.f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.f, 0.f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};
const AffineTransform AffineTransform::IDENTITY{};
const Mat4 Mat4::IDENTITY{};

const Color3B Color3B::WHITE{255, 255, 255}, Color3B::BLACK{0, 0, 0}, Color3B::RED{255, 0, 0},
    Color3B::GREEN{0, 255, 0}, Color3B::BLUE{0, 0, 255}, Color3B::YELLOW{255, 255, 0},
    Color3B::ORANGE{255, 127, 0}, Color3B::GRAY{166, 166, 166}, Color3B::MAGENTA{255, 0, 255};
const Color4B Color4B::WHITE{255, 255, 255, 255}, Color4B::BLACK{0, 0, 0, 255}, Color4B::RED{255, 0, 0, 255},
    Color4B::GREEN{0, 255, 0, 255}, Color4B::BLUE{0, 0, 255, 255}, Color4B::YELLOW{255, 255, 0, 255},
    Color4B::ORANGE{255, 127, 0, 255}, Color4B::GRAY{166, 166, 166, 255}, Color4B::MAGENTA{255, 0, 255, 255};
const Color4F Color4F::WHITE{1, 1, 1, 1}, Color4F::BLACK{0, 0, 0, 1}, Color4F::RED{1, 0, 0, 1},
    Color4F::GREEN{0, 1, 0, 1}, Color4F::BLUE{0, 0, 1, 1}, Color4F::YELLOW{1, 1, 0, 1},
    Color4F::ORANGE{1, 0.5f, 0, 1}, Color4F::GRAY{0.65f, 0.65f, 0.65f, 1}, Color4F::MAGENTA{1, 0, 1, 1};

// Clamps first so that the cast stays in byte range, then adds 0.5 to round to nearest: 0.65 gives
// 166.25 and so 166, while 1 gives 255.5 and so 255.
static uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

// Moves the pivot to the origin, rotates and moves back. Positive angles turn the x axis towards
// the y axis: (2,1) about (1,1) by a quarter turn has offset (1,0), which becomes (0,1), giving
// (1,2).
Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    float s = std::sin(radians), c = std::cos(radians);
    Vec2 d = *this - pivot;
    return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

// The result also covers any gap between the two. An empty rectangle still counts by its position,
// so joining with Rect::ZERO stretches the result to the origin.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& r) const {
    float minX = std::max(getMinX(), r.getMinX()), minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX()), maxY = std::min(getMaxY(), r.getMaxY());
    // Only a real gap gives ZERO. Rectangles that share an edge pass: (0,0,2,2) and (2,0,2,2) give
    // (2,0,0,2), with no width but a position.
    if (maxX < minX || maxY < minY) return Rect::ZERO;
    return {minX, minY, maxX - minX, maxY - minY};
}

// Reads two comma-separated numbers inside braces; anything else gives false.
static bool parsePair(std::string_view text, float& first, float& second) {
    std::string s(text);
    size_t open = s.find('{'), comma = s.find(','), close = s.rfind('}');
    // Besides rejecting bad text, the order test keeps the unsigned lengths below from wrapping
    // around.
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos ||
        !(open < comma && comma < close))
        return false;
    std::string a = s.substr(open + 1, comma - open - 1), b = s.substr(comma + 1, close - comma - 1);
    char* end = nullptr;
    first = std::strtof(a.c_str(), &end);
    // strtof leaves `end` at the start when it finds no number. Leading spaces are skipped and
    // text after the number is ignored, so "{3px, 4}" reads as 3 and 4. A nested "{{1,2},{3,4}}"
    // fails here, as its first part is "{1".
    if (end == a.c_str()) return false;
    second = std::strtof(b.c_str(), &end);
    return end != b.c_str();
}

Vec2 pointFromString(std::string_view text) {
    float x = 0, y = 0;
    if (!parsePair(text, x, y)) return Vec2::ZERO;
    return {x, y};
}

// Unlike pointFromString(), this tells a genuine "{0,0}" from text that cannot be read.
bool parsePoint(std::string_view text, Vec2& out) {
    float x = 0, y = 0;
    bool ok = parsePair(text, x, y);
    // parsePair() may have stored x before failing on y, so its values count only when it
    // succeeds.
    out = ok ? Vec2(x, y) : Vec2::ZERO;
    return ok;
}

Size sizeFromString(std::string_view text) {
    float w = 0, h = 0;
    if (!parsePair(text, w, h)) return Size::ZERO;
    return {w, h};
}

// Gives the upright box around the transformed rectangle. All four corners are needed because a
// rotation can make any of them the extreme one: a 2 by 1 rectangle at the origin, turned a
// quarter, becomes (-1,0,1,2).
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Applies this transform first and `t` second. Doubling and then moving by 3 sends x = 1 to 5; in
// the other order tx becomes 6 and x = 1 goes to 8.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // Guards the division below. A caller that must tell a singular transform from a true identity
    // has to check the determinant itself.
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    // The offset is undone through the inverted linear part. For scale 2 and tx 6, det is 4 and
    // the new tx is -12 / 4 = -3, so 8 maps to 8 * 0.5 - 3 = 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// The move happens before the existing transform, so it is scaled and turned by it: under scale 2,
// translate(3, 0) adds 6 to tx. scale() and rotate() also act first, which is why they leave tx
// and ty alone.
AffineTransform AffineTransform::translate(float x, float y) const {
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}
AffineTransform AffineTransform::scale(float sx, float sy) const { return {a * sx, b * sx, c * sy, d * sy, tx, ty}; }
AffineTransform AffineTransform::rotate(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    return {a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty};
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 r;
    // Storage is column by column, so the offset sits in m[12] and m[13]. The z entries keep their
    // identity values.
    r.m[0] = t.a; r.m[1] = t.b; r.m[4] = t.c; r.m[5] = t.d; r.m[12] = t.tx; r.m[13] = t.ty;
    return r;
}
// Drops everything about z and the bottom row; a matrix made by fromAffine() comes back unchanged.
AffineTransform Mat4::toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }

// Maps the box to -1..1 on each axis, with z = -n going to -1 and z = -f to 1. For l = 0 and r =
// 800, m[0] is 0.0025 and m[12] is -1, so x = 800 lands on 1. Opposite bounds must differ, as
// their differences are divisors.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0] = 2.f / (r - l);
    o.m[5] = 2.f / (t - b);
    o.m[10] = -2.f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}
Mat4 Mat4::translation(float x, float y, float z) { Mat4 o; o.m[12] = x; o.m[13] = y; o.m[14] = z; return o; }
Mat4 Mat4::scaling(float x, float y, float z) { Mat4 o; o.m[0] = x; o.m[5] = y; o.m[10] = z; return o; }
Mat4 Mat4::rotationZ(float radians) {
    Mat4 o;
    float s = std::sin(radians), c = std::cos(radians);
    o.m[0] = c; o.m[1] = s; o.m[4] = -s; o.m[5] = c;
    return o;
}

// Applies `o` first and then this matrix to a point. Entry (row, col) is at m[col * 4 + row].
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.f;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}
// Exact comparison with no tolerance, so matrices reached by different arithmetic may differ; one
// holding NaN is not even equal to itself.
bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i) if (m[i] != o.m[i]) return false;
    return true;
}
// Takes w as 1 and never divides by the resulting w, so the bottom row is ignored. That suits
// affine and orthographic matrices, not perspective ones.
Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
Vec2 Mat4::transformPoint(const Vec2& p) const {
    Vec3 r = transformPoint(Vec3{p.x, p.y, 0.f});
    return {r.x, r.y};
}

Mat4 Mat4::getInversed() const {
    // Cofactor expansion; exact enough for the transforms a 2-D scene builds.
    const float* a = m;
    float inv[16];
    // These sixteen lines fill the adjugate, the cofactors already transposed, so only the
    // division by the determinant remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero is caught, as with scaling(1, 1, 0), which flattens z; a tiny determinant
    // still divides and gives very large entries.
    if (det == 0.f) return IDENTITY;
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
