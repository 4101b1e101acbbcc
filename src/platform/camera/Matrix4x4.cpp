/*
 * Builds the transforms and projections that cameras need, and multiplies, transposes and inverts
 * them. The builders start from the identity or from all zeros and fill in only the cells that
 * differ. Each operation returns a new matrix and leaves its operands as they were, so results can
 * be chained freely.
 */
#include "platform/camera/Matrix4x4.h"

#include <cmath>

namespace tidora {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        r.m[i][i] = 1;
    }
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r = Identity();
    r.m[0][3] = offset.x;
    r.m[1][3] = offset.y;
    r.m[2][3] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formula below gives a pure rotation only for a unit quaternion; another length would
    // bring in scale and skew.
    q = q.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r.m[0] = {1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy), 0};
    r.m[1] = {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx), 0};
    r.m[2] = {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy), 0};
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r = Identity();
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Read from right to left: scale acts first, along the object's own axes, then rotation, then
    // the move, which is therefore neither scaled nor turned.
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    // Needs a non-zero aspect and planes that differ, since both end up as divisors. At 90 degrees
    // f is 1, so a point at depth 1 reaches the top edge at y = 1.
    const float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * math::DEG_TO_RAD);
    const float depth = farClip - nearClip;
    Matrix4x4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // With near 1 and far 3 these two cells are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1.
    r.m[2][2] = (farClip + nearClip) / depth;
    r.m[2][3] = -2.0f * farClip * nearClip / depth;
    // Copies z into w, so the later divide makes distant things smaller.
    r.m[3][2] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    const float depth = farClip - nearClip;
    Matrix4x4 r;
    r.m[0][0] = 1.0f / (halfHeight * aspect);
    r.m[1][1] = 1.0f / halfHeight;
    // With near 1 and far 3 the cells are 1 and -2, so z = 1 maps to -1 and z = 3 to 1; w stays 1.
    r.m[2][2] = 2.0f / depth;
    r.m[2][3] = -(farClip + nearClip) / depth;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[i][k] * o.m[k][j];
            }
            r.m[i][j] = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            out[i] += m[i][k] * in[k];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // A w near zero, as for a point level with the camera in a perspective view, is replaced so
    // that the division stays defined.
    const float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // The bottom row is ignored, so a perspective matrix needs MultiplyPoint instead.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[j][i];
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::Inverse(bool* invertible) const {
    // Gauss–Jordan elimination with partial pivoting, in double for headroom.
    double a[4][8];
    // The left half starts as this matrix and the right half as the identity; the same row steps
    // applied to both turn the left into the identity and the right into the inverse.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Taking the largest entry left in the column avoids dividing by a tiny or zero pivot
        // while a better row exists.
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
                pivot = row;
            }
        }
        if (std::fabs(a[pivot][col]) < 1e-12) {
            if (invertible) {
                *invertible = false;
            }
            return Identity();
        }
        if (pivot != col) {
            for (int j = 0; j < 8; ++j) {
                std::swap(a[pivot][j], a[col][j]);
            }
        }
        // Read before the loop, which overwrites the pivot itself with 1.
        const double scale = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) {
            a[col][j] *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row != col && a[row][col] != 0.0) {
                // Copied out because the loop sets this very cell to zero on its way along the
                // row.
                const double factor = a[row][col];
                for (int j = 0; j < 8; ++j) {
                    a[row][j] -= factor * a[col][j];
                }
            }
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = static_cast<float>(a[i][j + 4]);
        }
    }
    if (invertible) {
        *invertible = true;
    }
    return r;
}

}  // namespace tidora
