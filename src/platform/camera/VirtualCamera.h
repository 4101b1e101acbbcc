#pragma once

#include "platform/camera/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class TargetGroup;

// How a follow offset is read.
enum class FollowOffsetSpace {
    World,   // world axes: the camera keeps its direction however the target turns
    Target,  // the target's own axes: the camera turns with the target
};

// A camera pose the main camera may take: it does not draw itself. A `CameraBrain` on the main
// camera picks the enabled virtual camera with the highest priority and blends to it.
//
// The pose it asks for:
//   position  the follow target's position plus the follow offset; its own object's position
//             when there is no follow target
//   rotation  looking at the look-at target's position plus the look-at offset (world axes);
//             its own object's rotation when there is no look-at target
// A target whose object carries a `TargetGroup` with members is framed instead: the camera
// stands back along the follow offset (or behind its own forward axis when the offset is zero)
// far enough for the group's bounding sphere, plus the framing margin, to fit the view; an
// orthographic lens is sized to fit it instead.
//
// Damping is the time in seconds the camera takes to close most (about 95 %) of the gap to its
// target pose; 0 snaps. The computed pose is written back to its own object, so the object can
// be looked at in the scene like any other.
class VirtualCamera : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // Higher wins; among equals, the camera enabled most recently.
    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    SceneObject* FollowTarget() const { return m_follow.Get(); }
    void SetFollowTarget(SceneObject* target) { m_follow = target; }
    Vector3 FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vector3 offset) { m_followOffset = offset; }
    FollowOffsetSpace OffsetSpace() const { return m_offsetSpace; }
    void SetOffsetSpace(FollowOffsetSpace space) { m_offsetSpace = space; }

    SceneObject* LookAtTarget() const { return m_lookAt.Get(); }
    void SetLookAtTarget(SceneObject* target) { m_lookAt = target; }
    Vector3 LookAtOffset() const { return m_lookAtOffset; }
    void SetLookAtOffset(Vector3 offset) { m_lookAtOffset = offset; }
    // Follow and look at the same object (the usual way to aim a camera at something).
    void Aim(SceneObject* target) {
        SetFollowTarget(target);
        SetLookAtTarget(target);
    }

    const CameraLens& Lens() const { return m_lens; }
    void SetLens(CameraLens lens);

    float PositionDamping() const { return m_positionDamping; }
    float RotationDamping() const { return m_rotationDamping; }
    // Negative values count as 0.
    void SetDamping(float positionSeconds, float rotationSeconds);

    // Extra room around a framed group, as a fraction of its radius (0.1: 10 % more).
    float FramingMargin() const { return m_framingMargin; }
    void SetFramingMargin(float margin) { m_framingMargin = margin < 0 ? 0 : margin; }

    // The state computed by the last `UpdateState`; the object's own pose before the first.
    CameraState State() const;
    // Moves the state towards the target pose by `deltaTime` of damping, for a view of
    // `aspect` (width over height). With `snap`, or on the first update since the camera was
    // enabled, the target pose is taken at once. Called by the brain.
    void UpdateState(float deltaTime, float aspect, bool snap = false);
    // The pose asked for right now, with no damping.
    CameraState TargetState(float aspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The group on `object`, when it has one with members.
    static const TargetGroup* GroupOf(const SceneObject* object);

    int m_priority = 10;
    ObjectRef<SceneObject> m_follow;
    Vector3 m_followOffset;
    FollowOffsetSpace m_offsetSpace = FollowOffsetSpace::World;
    ObjectRef<SceneObject> m_lookAt;
    Vector3 m_lookAtOffset;
    CameraLens m_lens;
    float m_positionDamping = 0;
    float m_rotationDamping = 0;
    float m_framingMargin = 0.1f;
    CameraState m_state;
    bool m_hasState = false;
};

}  // namespace tidora
