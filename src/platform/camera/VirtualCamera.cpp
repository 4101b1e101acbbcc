/*
 * Works out the pose a virtual camera wants and eases it there over time. UpdateState asks
 * TargetState for the undamped pose, closes part of the gap from the kept state, and writes the
 * result to the object's own transform; State hands out the kept result. TargetState changes
 * nothing and can be called on its own. Enabling drops the kept state and joins the engine's
 * camera registry, and disabling leaves the registry.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/TargetGroup.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// Damping reaches 95 % of the gap in the damping time: e^-3 ≈ 0.05.
constexpr float DAMPING_RATE = 3.0f;
// The smallest radius framed, so that a group of points still gets a finite distance.
constexpr float MIN_FRAMED_RADIUS = 1e-3f;

// Returns the share of the gap to close in this step. With a damping of 0.3 s, a step of 0.1 s
// closes 1 - e^-1, about 63 %. Two steps of 0.05 s leave the same remainder as one of 0.1 s, so
// the easing towards a fixed target does not depend on the frame rate. The zero case also avoids a
// division by zero.
float DampingFactor(float deltaTime, float damping) {
    return damping <= 0 ? 1.0f : 1.0f - std::exp(-DAMPING_RATE * deltaTime / damping);
}

}  // namespace

void VirtualCamera::SetLens(CameraLens lens) {
    lens.fieldOfView = std::clamp(lens.fieldOfView, Camera::MIN_FIELD_OF_VIEW, Camera::MAX_FIELD_OF_VIEW);
    // The sign is dropped before the lower limit applies, so -5 becomes 5 rather than the minimum.
    lens.orthographicSize = std::max(std::fabs(lens.orthographicSize), Camera::MIN_ORTHOGRAPHIC_SIZE);
    m_lens = lens;
}

void VirtualCamera::SetDamping(float positionSeconds, float rotationSeconds) {
    m_positionDamping = std::max(positionSeconds, 0.0f);
    m_rotationDamping = std::max(rotationSeconds, 0.0f);
}

const TargetGroup* VirtualCamera::GroupOf(const SceneObject* object) {
    if (!object) {
        return nullptr;
    }
    const TargetGroup* group = object->GetComponent<TargetGroup>();
    // A group with nothing to frame is treated as absent, so the camera falls back to the position
    // of the object that carries it.
    return group && group->HasCountingMembers() ? group : nullptr;
}

CameraState VirtualCamera::State() const {
    if (m_hasState) {
        return m_state;
    }
    return {GetTransform().Position(), GetTransform().Rotation(), m_lens};
}

CameraState VirtualCamera::TargetState(float aspect) const {
    const Transform& own = GetTransform();
    CameraState state{own.Position(), own.Rotation(), m_lens};
    const SceneObject* follow = m_follow.Get();
    const SceneObject* lookAt = m_lookAt.Get();
    const TargetGroup* framed = GroupOf(follow);

    bool hasLookPoint = false;
    Vector3 lookPoint;
    if (follow) {
        // Only the target's rotation is applied, so its scale does not stretch the offset.
        const Vector3 offset = m_offsetSpace == FollowOffsetSpace::Target
                                   ? follow->GetTransform().Rotation() * m_followOffset
                                   : m_followOffset;
        if (framed) {
            const BoundingSphere sphere = framed->Sphere();
            const float radius = std::max(sphere.radius, MIN_FRAMED_RADIUS) * (1.0f + m_framingMargin);
            // When framing, a perspective lens takes only the direction from the offset; the
            // distance comes from the sphere. The length test avoids normalizing a zero vector.
            const Vector3 back = offset.SqrLength() > 1e-12f ? offset.Normalized() : -own.Forward();
            float distance;
            if (m_lens.orthographic) {
                // Half the height must hold the sphere, and so must half the width.
                state.lens.orthographicSize = radius / std::min(1.0f, std::max(aspect, 1e-3f));
                // Distance does not change the size in an orthographic view; two radii at least
                // keep the camera outside the sphere.
                distance = std::max(offset.Length(), radius * 2.0f);
            } else {
                const float halfVertical = m_lens.fieldOfView * 0.5f * math::DEG_TO_RAD;
                // The lens angle is vertical, so the horizontal one follows from the aspect; in a
                // portrait view it is the narrower of the two and decides the distance.
                const float halfHorizontal = std::atan(std::tan(halfVertical) * std::max(aspect, 1e-3f));
                // Sine rather than tangent, because the view's edges must touch the sphere's side
                // and not cut through it: radius 1 and a half angle of 30 degrees give distance 2.
                distance = radius / std::sin(std::min(halfVertical, halfHorizontal));
            }
            state.position = sphere.centre + back * distance;
            lookPoint = sphere.centre;
            // A framed group is aimed at even when no look-at target is set.
            hasLookPoint = true;
        } else {
            state.position = follow->GetTransform().Position() + offset;
        }
    }
    if (lookAt) {
        if (lookAt == follow && framed) {
            // already aimed at the framed sphere
        } else if (const TargetGroup* group = GroupOf(lookAt)) {
            // A group that is only looked at is aimed at by its weighted centre, while a followed
            // one uses its sphere's centre.
            lookPoint = group->Centre();
        } else {
            lookPoint = lookAt->GetTransform().Position();
        }
        lookPoint += m_lookAtOffset;
        hasLookPoint = true;
    }
    if (hasLookPoint) {
        const Vector3 direction = lookPoint - state.position;
        // With the camera on the look point there is no direction to face, so the object's own
        // rotation stays.
        if (direction.SqrLength() > 1e-12f) {
            state.rotation = Quaternion::LookRotation(direction, Vector3::Up());
        }
    }
    return state;
}

void VirtualCamera::UpdateState(float deltaTime, float aspect, bool snap) {
    // Taken before the transform is written below, since the target may depend on this object's
    // own pose.
    const CameraState target = TargetState(aspect);
    if (snap || !m_hasState) {
        m_state = target;
        m_hasState = true;
    } else {
        m_state.position =
            Vector3::Lerp(m_state.position, target.position, DampingFactor(deltaTime, m_positionDamping));
        m_state.rotation =
            Quaternion::Slerp(m_state.rotation, target.rotation, DampingFactor(deltaTime, m_rotationDamping));
        // The lens is not damped: a new field of view or framed size applies at once.
        m_state.lens = target.lens;
    }
    GetTransform().SetPositionAndRotation(m_state.position, m_state.rotation);
}

void VirtualCamera::OnEnable() {
    // Makes the first update snap to the target instead of gliding from a pose kept since before
    // the camera was disabled.
    m_hasState = false;
    GetEngine().Cameras().Add(*this);
}

void VirtualCamera::OnDisable() {
    GetEngine().Cameras().Remove(*this);
}

void VirtualCamera::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CameraLens>("Tidora.Camera.CameraLens", "Tidora.Camera")
        .Field("fieldOfView", &CameraLens::fieldOfView)
        .Field("orthographicSize", &CameraLens::orthographicSize)
        .Field("orthographic", &CameraLens::orthographic);
    // The lens and damping go through their setters, so content values get the same limits as
    // values set in code. SetDamping takes both times, so each damping property passes the other's
    // current value along unchanged.
    registry.Register<VirtualCamera>("Tidora.Camera.VirtualCamera", "Tidora.Camera")
        .Property("m_priority", &VirtualCamera::Priority, &VirtualCamera::SetPriority)
        .Property("m_followOffset", &VirtualCamera::FollowOffset, &VirtualCamera::SetFollowOffset)
        .Property(
            "m_offsetSpace", [](const VirtualCamera& c) { return c.OffsetSpace(); },
            &VirtualCamera::SetOffsetSpace)
        .Property("m_lookAtOffset", &VirtualCamera::LookAtOffset, &VirtualCamera::SetLookAtOffset)
        .Property("m_lens", &VirtualCamera::Lens, &VirtualCamera::SetLens)
        .Property("m_positionDamping", &VirtualCamera::PositionDamping,
                  [](VirtualCamera& c, float seconds) { c.SetDamping(seconds, c.RotationDamping()); })
        .Property("m_rotationDamping", &VirtualCamera::RotationDamping,
                  [](VirtualCamera& c, float seconds) { c.SetDamping(c.PositionDamping(), seconds); })
        .Property("m_framingMargin", &VirtualCamera::FramingMargin, &VirtualCamera::SetFramingMargin);
    components.Add<VirtualCamera>(registry)
        .Reference("m_follow", &VirtualCamera::m_follow)
        .Reference("m_lookAt", &VirtualCamera::m_lookAt);
}

}  // namespace tidora
