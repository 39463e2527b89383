/*
 * Declares a 3-D point and the 4x4 matrix used for it, with conversions to and from the 2-D affine
 * transform.
 */
#pragma once
#include "engine/base/Geometry.h"

namespace engine {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

// Column-major 4x4 matrix, as OpenGL expects it: m[col * 4 + row].
struct Mat4 {
    // Starts as the identity: the ones sit at indices 0, 5, 10 and 15. Column 3, row 1 is found at
    // 3 * 4 + 1 = 13.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    static Mat4 fromAffine(const AffineTransform& t);
    AffineTransform toAffine() const;
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    static Mat4 rotationZ(float radians);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;
    Mat4 getInversed() const;  // identity when singular
};

}  // namespace engine
