#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace tidora {

class SceneObject;

// The position, rotation and scale of a scene object, relative to its parent ("local") and to
// the world. World values are computed from the parent chain on each call, so they are always
// current; a child's world pose is parent position + parent rotation × (parent scale ∘ local
// position), and so on up the chain. Euler angles are in degrees (see Quaternion::Euler).
//
// Hierarchy (parent, children, sibling order) lives on the SceneObject; `Transform` is reached
// through `SceneObject::GetTransform()` or `Component::GetTransform()`.
class Transform {
public:
    explicit Transform(SceneObject& object) : m_object(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return m_object; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const;

    // ---- local (relative to the parent; world for a root object)
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation) { m_localRotation = rotation.Normalized(); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { m_localRotation = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- world
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale as the product of the local scales up the chain. Exact without rotations
    // or with uniform scales; with a rotated non-uniform parent the true world shape is skewed
    // and no single vector describes it, hence "lossy".
    Vector3 LossyScale() const;

    // ---- directions of this object's axes in the world (unit length)
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    // ---- conversions between this object's local space and the world
    // A point: scale, rotation and position apply.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // A direction: only rotation applies; the length is kept.
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Rotation().Inverse() * worldDirection;
    }
    // A vector (an offset): scale and rotation apply, position does not.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    // ---- moves
    // Moves by `delta`, given in world axes or in this object's own axes.
    void Translate(Vector3 delta, bool inWorldSpace = false);
    // Rotates by Euler angles in degrees, about the world axes or this object's own axes.
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    // Turns the forward axis towards `worldTarget`, keeping `worldUp` as upright as possible.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

private:
    SceneObject& m_object;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace tidora
