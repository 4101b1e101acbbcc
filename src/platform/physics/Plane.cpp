/*
 * Answers distance, projection and ray queries against an infinite plane, all through the signed
 * distance Dot(normal, point) + distance.
 */
#include "platform/physics/Plane.h"

#include <cmath>

namespace tidora {

// The normal is initialised first, so the distance is measured with the unit normal: (0, 2, 0)
// through (0, 3, 0) stores (0, 1, 0) and -3.
Plane::Plane(Vector3 normal, Vector3 point)
    : m_normal(normal.Normalized()), m_distance(-Vector3::Dot(m_normal, point)) {}

Plane::Plane(Vector3 normal, float distance) : m_normal(normal.Normalized()), m_distance(distance) {}

float Plane::GetDistanceToPoint(Vector3 point) const {
    return Vector3::Dot(m_normal, point) + m_distance;
}

Vector3 Plane::ClosestPointOnPlane(Vector3 point) const {
    return point - m_normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, m_normal);
    // Near-parallel rays would meet the plane absurdly far away; treat them as parallel.
    if (std::fabs(along) < 1e-6f) {
        enter = 0;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter >= 0;
}

}  // namespace tidora
