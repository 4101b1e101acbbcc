/*
 * Converts between an object's local space and the world. Only the local position, rotation and
 * scale are stored; world values come from recursion through the parents on each call, so nothing
 * needs invalidating but the cost grows with depth. Outward conversions apply this object's values
 * and then the parent's, inverse ones undo the root's first and this object's last. World setters
 * use the inverse path to find the local value to store.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace tidora {

namespace {

// A zero scale flattens an axis; going back through it gives 0 rather than infinities.
float DivideOrZero(float value, float divisor) {
    // The test is on the magnitude, so tiny negative divisors give 0 as well.
    return std::fabs(divisor) < 1e-12f ? 0.0f : value / divisor;
}

Vector3 DivideOrZero(Vector3 value, Vector3 divisor) {
    return {DivideOrZero(value.x, divisor.x), DivideOrZero(value.y, divisor.y),
            DivideOrZero(value.z, divisor.z)};
}

float SignOf(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = m_object.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    m_localPosition = position;
    SetLocalRotation(rotation);
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    m_localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    // The parent's turn goes on the left because it applies after the local one. Normalising at
    // each level keeps rounding errors from building up along a deep chain.
    return parent ? (parent->Rotation() * m_localRotation).Normalized() : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    // Solves world = parent * local for the local rotation, hence the inverse on the left.
    m_localRotation = (parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    // The world length of each local axis, signed by the product of the local scales on it.
    Vector3 sign = m_localScale;
    // Lengths carry no sign, so mirroring is tracked apart: a scale of 2 under a parent of -3,
    // without rotation, has length 6 and sign -1, giving -6.
    for (const Transform* t = Parent(); t; t = t->Parent()) {
        sign = Vector3::Scale(sign, t->m_localScale);
    }
    return {SignOf(sign.x) * TransformVector(Vector3::Right()).Length(),
            SignOf(sign.y) * TransformVector(Vector3::Up()).Length(),
            SignOf(sign.z) * TransformVector(Vector3::Forward()).Length()};
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    // Scale comes first, then rotation, then the offset. Unrotated, with position 1 and scale 2, a
    // point at 3 lands at 1 + 2 * 3 = 7 in the parent's space.
    const Vector3 inParent = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, localPoint);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    // Undoes TransformPoint in reverse order: (7 - 1) / 2 = 3. On an axis of zero scale the result
    // is 0.
    return DivideOrZero(m_localRotation.Inverse() * (inParent - m_localPosition), m_localScale);
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    const Vector3 inParent = m_localRotation * Vector3::Scale(m_localScale, localVector);
    const Transform* parent = Parent();
    return parent ? parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformVector(worldVector) : worldVector;
    return DivideOrZero(m_localRotation.Inverse() * inParent, m_localScale);
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
    // TransformDirection leaves out scale, so a local delta of length 1 moves the object one world
    // unit whatever its scale.
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(turn * Rotation());
    } else {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        SetLocalRotation(m_localRotation * turn);
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 direction = worldTarget - Position();
    if (direction.SqrLength() < 1e-12f) {
        return;  // looking at itself: no direction to turn to
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace tidora
