#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

namespace tidora {

class BoxCollider;

// The colliders enabled in one engine (`Engine::Physics()`) and the ray casts against them.
// Colliders add themselves on enable and leave on disable.
//
// Casts are exact: the ray is taken into each box's local space and clipped against the box's
// three slabs, so rotated, scaled and parented boxes are hit where they are drawn. A ray that
// starts inside a box does not hit that box. The search is a linear scan (see
// bench_raycasts for its cost).
class PhysicsWorld {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The nearest collider on `mask`'s layers that the ray meets within `maxDistance` of its
    // origin. Equal distances go to the collider created first, so results never depend on the
    // order in which colliders were enabled. A ray with no direction, or a negative or NaN
    // distance, hits nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                      LayerMask mask = LayerMask::Everything()) const;
    // Every such collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                       LayerMask mask = LayerMask::Everything()) const;

    // Enabled colliders, in no particular order.
    const std::vector<BoxCollider*>& Colliders() const { return m_colliders; }

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);

private:
    template <typename OnHit>
    void CastAgainstAll(const Ray& ray, float maxDistance, LayerMask mask, OnHit&& onHit) const;

    std::vector<BoxCollider*> m_colliders;
};

}  // namespace tidora
