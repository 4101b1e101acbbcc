/*
 * Implements building, combining, blending and decomposing rotations. The constructors from angles
 * all go through AngleAxis, and Euler multiplies three such turns in an order that EulerAngles
 * undoes, so the two must change together. Rotating a vector relies on unit length, which the
 * product does not restore; Normalized does that and falls back to the identity for a near-zero
 * quaternion.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace tidora {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives y and w of about 0.707.
    const float half = degrees * math::DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
    const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
    const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
    // The rightmost factor acts on a vector first, hence z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Expands q * v * inverse(q) for a unit q into two cross products, which saves building two
    // full quaternion products.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) {
        return Identity();
    }
    return {x / l, y / l, z / l, w / l};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping one end makes the blend take the shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Near-equal rotations make sinTheta almost zero, so a straight blend, renormalized, replaces
    // the division by it.
    if (cosTheta > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and fmin keeps rounding from pushing acos out
    // of its domain.
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * math::RAD_TO_DEG;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    // `up` is parallel to the view or zero, so it gives no right axis. World forward stands in for
    // it, and if the view lies along that too, the x axis is used.
    if (r.SqrLength() < 1e-12f) {
        r = Vector3::Cross(Vector3::Forward(), f);
        if (r.SqrLength() < 1e-12f) {
            r = Vector3::Right();
        }
    }
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component that is large enough to be stable. Facing -z with y up
    // gives a diagonal of -1, 1, -1 and trace -1, so the y branch runs with s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const Quaternion q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex;
    float ey;
    float ez;
    // Here the y and z turns share one axis and only their combination can be recovered.
    if (std::fabs(sinX) >= 0.99999f) {
        // Looking straight up or down: put all the remaining rotation into y.
        ex = std::copysign(math::PI / 2, sinX);
        ey = 2.0f * std::atan2(q.y, q.w);
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float radians) {
        float d = std::fmod(radians * math::RAD_TO_DEG, 360.0f);
        // fmod keeps the sign, so -90 becomes 270.
        if (d < 0) {
            d += 360.0f;
        }
        // A tiny negative angle would otherwise come out as almost 360 instead of 0.
        if (d >= 359.9995f) {
            d = 0;
        }
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace tidora
