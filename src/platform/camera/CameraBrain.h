#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Camera;
class VirtualCamera;

// Drives the `Camera` on its own object from the virtual cameras of its scene manager. Each
// LateUpdate it picks the enabled virtual camera with the highest priority (among equals the
// one enabled most recently); when that changes it blends from the pose shown so far to the new
// camera over the blend chosen for the pair, and writes pose and lens to its camera. The first
// virtual camera is taken at once; with none left, the camera keeps its last pose.
//
// A change while a blend runs starts a new blend from the pose shown at that moment. Time is
// the frame loop's delta, so a blend lasts its duration in fixed-step frames exactly.
class CameraBrain : public Component, public ILateUpdate {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view ANY_CAMERA = "*";

    CameraBlend DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(CameraBlend blend) { m_defaultBlend = blend; }
    // Adds or replaces the blend for a pair of virtual camera names (or ANY_CAMERA). The most
    // specific rule wins: both names, then the "from" name, then the "to" name, then any → any.
    void SetBlend(std::string_view from, std::string_view to, CameraBlend blend);
    void ClearBlends() { m_rules.clear(); }
    CameraBlend BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;

    // The virtual camera the brain is showing or blending to; null when there is none.
    VirtualCamera* ActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    // 0..1 of the running blend's duration; 1 when no blend runs.
    float BlendProgress() const;
    // The state last written to the camera.
    std::optional<CameraState> Output() const { return m_output; }

    // (new live camera or null, previous live camera or null)
    Event<VirtualCamera*, VirtualCamera*> EventLiveCameraChanged;
    // (the camera blended to), when a blend runs to its end.
    Event<VirtualCamera*> EventBlendFinished;

    // One step of the brain: what LateUpdate does with the frame's delta.
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(Camera& camera, const CameraState& state);

    CameraBlend m_defaultBlend;
    std::vector<CameraBlendRule> m_rules;
    ObjectRef<VirtualCamera> m_active;
    // The blend's source: a live camera while it stays enabled, else the pose at the switch.
    ObjectRef<VirtualCamera> m_blendFromCamera;
    CameraState m_blendFrom;
    CameraBlend m_blend;
    float m_blendElapsed = 0;
    bool m_blending = false;
    std::optional<CameraState> m_output;
    bool m_warnedNoCamera = false;
};

}  // namespace tidora
