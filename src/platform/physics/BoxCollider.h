#pragma once

#include <cstddef>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class PhysicsWorld;

// A box that ray casts can hit: `Center` and `Size` are in the object's local space, so the box
// turns, scales and moves with the object (an oriented box in the world). The object's tag and
// layer are the collider's. While enabled and active it is listed in the `PhysicsWorld` of its
// scene manager; a disabled collider, or one on an inactive object, is never hit.
class BoxCollider : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size) : m_center(center), m_size(size) {}

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center) { m_center = center; }
    // Edge lengths; negative values count as their magnitude.
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size) { m_size = size; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vector3 m_center;
    Vector3 m_size = Vector3::One();
    size_t m_worldSlot = 0;  // index in the world's list while registered
};

}  // namespace tidora
