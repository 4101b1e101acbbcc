#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace tidora {
namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The columns of R × S for a rotation and a scale: where a level of the hierarchy sends the x, y
// and z axes of the level below. Written out here so that the hot loop stays inline.
void LevelAxes(Quaternion q, Vector3 s, Vector3 (&columns)[3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    columns[0] = Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * s.x;
    columns[1] = Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * s.y;
    columns[2] = Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * s.z;
}

Vector3 Apply(const Vector3 (&columns)[3], Vector3 v) {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z;
}

// An object's local-to-world map, composed in one walk up the parent chain. Composing the full
// affine map (rather than undoing one parent at a time) keeps skewed chains (a rotated child of
// a non-uniformly scaled parent) exact.
struct LocalToWorld {
    Vector3 axes[3];  // world images of the local x, y and z axes
    Vector3 origin;   // world position of the local origin

    explicit LocalToWorld(const Transform& transform) {
        LevelAxes(transform.LocalRotation(), transform.LocalScale(), axes);
        origin = transform.LocalPosition();
        for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
            Vector3 level[3];
            LevelAxes(t->LocalRotation(), t->LocalScale(), level);
            for (Vector3& axis : axes) {
                axis = Apply(level, axis);
            }
            origin = t->LocalPosition() + Apply(level, origin);
        }
    }
};

// The inverse map, from the world into the object's local space.
struct WorldToLocal {
    Vector3 rows[3];  // rows of the inverse of the linear part
    Vector3 origin;

    // False when the object is flattened to nothing along some axis (a zero scale).
    bool From(const LocalToWorld& map) {
        const Vector3* axes = map.axes;
        const Vector3 c12 = Vector3::Cross(axes[1], axes[2]);
        const float det = Vector3::Dot(axes[0], c12);
        const float volume = axes[0].Length() * axes[1].Length() * axes[2].Length();
        if (!(std::fabs(det) > 1e-6f * volume) || volume == 0) {
            return false;
        }
        const float inverse = 1.0f / det;
        rows[0] = c12 * inverse;
        rows[1] = Vector3::Cross(axes[2], axes[0]) * inverse;
        rows[2] = Vector3::Cross(axes[0], axes[1]) * inverse;
        origin = map.origin;
        return true;
    }

    Vector3 Vector(Vector3 world) const {
        return {Vector3::Dot(rows[0], world), Vector3::Dot(rows[1], world), Vector3::Dot(rows[2], world)};
    }
    Vector3 Point(Vector3 world) const { return Vector(world - origin); }
};

struct BoxHit {
    float distance;
    Vector3 normal;
};

// Slab test of a ray (unit direction in the world) against one collider's box. The box's local
// space is an affine image of the world, so a distance along the local ray is the same distance
// along the world ray.
std::optional<BoxHit> CastBox(const BoxCollider& collider, const Ray& ray, float maxDistance) {
    const Vector3 half =
        Vector3(std::fabs(collider.Size().x), std::fabs(collider.Size().y), std::fabs(collider.Size().z)) *
        0.5f;
    const LocalToWorld toWorld(collider.GetTransform());

    // Most boxes are nowhere near the ray: a bounding sphere turns them away before the exact test.
    const Vector3 center = toWorld.origin + Apply(toWorld.axes, collider.Center());
    // (Slightly widened, so that rounding never turns away a ray that grazes an edge.)
    const float radius = 1.0001f * (half.x * toWorld.axes[0].Length() + half.y * toWorld.axes[1].Length() +
                                    half.z * toWorld.axes[2].Length());
    const Vector3 toCenter = center - ray.origin;
    const float along = Vector3::Dot(toCenter, ray.direction);
    const Vector3 across = toCenter - ray.direction * along;
    if (along + radius < 0 || along - radius > maxDistance || across.SqrLength() > radius * radius) {
        return std::nullopt;
    }

    WorldToLocal toLocal;
    if (!toLocal.From(toWorld)) {
        return std::nullopt;
    }
    const Vector3 origin = toLocal.Point(ray.origin);
    const Vector3 direction = toLocal.Vector(ray.direction);
    const Vector3 low = collider.Center() - half;
    const Vector3 high = collider.Center() + half;

    float enter = -PhysicsWorld::INFINITE_DISTANCE;
    float exit = PhysicsWorld::INFINITE_DISTANCE;
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = AxisOf(origin, axis);
        const float d = AxisOf(direction, axis);
        const float lo = AxisOf(low, axis);
        const float hi = AxisOf(high, axis);
        if (d == 0) {
            if (o < lo || o > hi) {
                return std::nullopt;  // parallel to this slab and outside it
            }
            continue;
        }
        const float inverse = 1.0f / d;
        float tLow = (lo - o) * inverse;
        float tHigh = (hi - o) * inverse;
        if (tLow > tHigh) {
            std::swap(tLow, tHigh);
        }
        if (tLow > enter) {
            enter = tLow;
            enterAxis = axis;
            enterSign = d > 0 ? -1.0f : 1.0f;  // the face met first looks back at the ray
        }
        exit = std::min(exit, tHigh);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) {
        return std::nullopt;  // inside the box, behind the ray, or too far
    }
    return BoxHit{enter, (toLocal.rows[enterAxis] * enterSign).Normalized()};
}

}  // namespace

void PhysicsWorld::Add(BoxCollider& collider) {
    collider.m_worldSlot = m_colliders.size();
    m_colliders.push_back(&collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    const size_t slot = collider.m_worldSlot;
    if (slot >= m_colliders.size() || m_colliders[slot] != &collider) {
        return;  // not listed here
    }
    m_colliders[slot] = m_colliders.back();
    m_colliders[slot]->m_worldSlot = slot;
    m_colliders.pop_back();
}

template <typename OnHit>
void PhysicsWorld::CastAgainstAll(const Ray& ray, float maxDistance, LayerMask mask, OnHit&& onHit) const {
    if (!(maxDistance >= 0) || !IsFinite(ray.origin) || !IsFinite(ray.direction)) {
        return;
    }
    const Ray unit(ray.origin, ray.direction);  // distances in world units
    if (unit.direction.SqrLength() == 0) {
        return;
    }
    for (BoxCollider* collider : m_colliders) {
        const SceneObject& object = collider->Object();
        if (!mask.Contains(object.Layer()) || collider->IsDestroyed()) {
            continue;
        }
        if (auto hit = CastBox(*collider, unit, maxDistance)) {
            onHit(RaycastHit{collider, &collider->Object(), unit.GetPoint(hit->distance), hit->normal,
                             hit->distance});
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) const {
    std::optional<RaycastHit> nearest;
    CastAgainstAll(ray, maxDistance, mask, [&](const RaycastHit& hit) {
        if (!nearest || hit.distance < nearest->distance ||
            (hit.distance == nearest->distance &&
             hit.collider->CreationSerial() < nearest->collider->CreationSerial())) {
            nearest = hit;
        }
    });
    return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    CastAgainstAll(ray, maxDistance, mask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->CreationSerial() < b.collider->CreationSerial();
    });
    return hits;
}

}  // namespace tidora
