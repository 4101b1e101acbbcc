#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"

namespace tidora {

// An infinite plane: the points p with Dot(Normal(), p) + Distance() = 0. The normal is kept at
// unit length; a zero normal makes a plane that no ray meets.
class Plane {
public:
    Plane() = default;
    // The plane through `point` facing `normal`.
    Plane(Vector3 normal, Vector3 point);
    // The plane facing `normal` at signed `distance` from the origin (along -normal).
    Plane(Vector3 normal, float distance);

    Vector3 Normal() const { return m_normal; }
    float Distance() const { return m_distance; }

    // Signed distance of `point` from the plane, positive on the side the normal faces.
    float GetDistanceToPoint(Vector3 point) const;
    Vector3 ClosestPointOnPlane(Vector3 point) const;

    // Whether the ray meets the plane at or in front of its origin. `enter` is the distance along
    // the ray's direction to the meeting point (`ray.GetPoint(enter)`): negative when the plane
    // lies behind the ray (false), 0 when the ray runs parallel to the plane (false).
    bool Raycast(const Ray& ray, float& enter) const;

private:
    Vector3 m_normal = Vector3::Up();
    float m_distance = 0;
};

}  // namespace tidora
