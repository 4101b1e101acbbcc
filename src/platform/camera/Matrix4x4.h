#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace tidora {

// A 4 × 4 matrix for camera maths, stored by rows: `m[row][column]`, applied to column vectors
// (`matrix * point`), so `a * b` applies `b` first.
struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Projections of camera space (x right, y up, z forward, the camera at the origin) onto
    // clip space; after the divide by w, x and y are -1..1 across the view and z runs from
    // -1 at the near plane to +1 at the far plane.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    // `halfHeight` is the orthographic size: half the height of the view in world units.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);

    float operator()(int row, int column) const { return m[row][column]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4&) const = default;

    // A point with w = 1, divided by the resulting w (for projections).
    Vector3 MultiplyPoint(Vector3 point) const;
    // A point through the upper 3 × 4 part only (for rigid and affine transforms).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // A direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    Matrix4x4 Transposed() const;
    // The inverse; the identity (and `invertible` false) for a singular matrix.
    Matrix4x4 Inverse(bool* invertible = nullptr) const;
};

}  // namespace tidora
