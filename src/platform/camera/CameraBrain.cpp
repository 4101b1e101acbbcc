/*
 * Follows the engine's highest-priority virtual camera and writes its state to the camera on the
 * same object, once per Step. A change of winner picks a blend with BlendFor and either cuts or
 * starts blending from the last written state; later steps advance the blend, and Apply writes the
 * result and records it in m_output. The next blend starts from that record, so pose and lens have
 * to be written through Apply.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// Float sums of fixed steps fall a hair short of the duration; this keeps a 2 s blend at
// exactly 120 frames of 1/60 s.
constexpr float BLEND_END_TOLERANCE = 1e-4f;

// A null camera matches just the wildcard, which lets BlendFor take a null target when no virtual
// camera is left.
bool Matches(std::string_view pattern, const VirtualCamera* camera) {
    return pattern == CameraBrain::ANY_CAMERA || (camera && camera->Name() == pattern);
}

}  // namespace

void CameraBrain::SetBlend(std::string_view from, std::string_view to, CameraBlend blend) {
    for (CameraBlendRule& rule : m_rules) {
        if (rule.from == from && rule.to == to) {
            rule.blend = blend;
            return;
        }
    }
    m_rules.push_back({std::string(from), std::string(to), blend});
}

CameraBlend CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    const CameraBlendRule* best = nullptr;
    int bestScore = -1;
    for (const CameraBlendRule& rule : m_rules) {
        if (!Matches(rule.from, from) || !Matches(rule.to, to)) {
            continue;
        }
        // Scores rank the rules: both names 3, "from" alone 2, "to" alone 1, two wildcards 0.
        // Starting from -1 lets the wildcard pair win over the default blend.
        const int score = (rule.from != ANY_CAMERA ? 2 : 0) + (rule.to != ANY_CAMERA ? 1 : 0);
        if (score > bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    return best ? best->blend : m_defaultBlend;
}

float CameraBrain::BlendProgress() const {
    if (!m_blending || m_blend.duration <= 0) {
        return 1;
    }
    // A share of time, not of distance: 0.5 s into a 2 s blend gives 0.25 whatever the curve.
    return math::Clamp01(m_blendElapsed / m_blend.duration);
}

void CameraBrain::OnEnable() {
    // Whatever was live before is picked afresh, with a cut.
    m_active.Reset();
    m_blending = false;
}

void CameraBrain::LateUpdate() {
    Step(Manager().Loop().DeltaTime());
}

void CameraBrain::Step(float deltaTime) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        if (!m_warnedNoCamera) {
            Log::WarningFormat("Camera brain on {0} has no camera on its object and drives nothing.", Name());
            m_warnedNoCamera = true;
        }
        return;
    }
    const float aspect = camera->Aspect();
    VirtualCamera* best = GetEngine().Cameras().HighestPriorityVirtualCamera();
    VirtualCamera* previous = m_active.Get();

    if (best != previous) {
        const CameraBlend blend = previous ? BlendFor(previous, best) : CameraBlend::Cut();
        m_active = best;
        if (best && !blend.IsCut() && m_output) {
            // Blend from what is shown now; keep tracking the old camera while it stays live
            // and no blend was cut short.
            m_blendFrom = *m_output;
            // Read before m_blending is set below, so it still tells whether an earlier blend was
            // running. In that case the shown pose is a mix of two states, and the source stays
            // frozen at m_output.
            const bool previousLive = previous && previous->IsActiveAndEnabled() && !m_blending;
            m_blendFromCamera = previousLive ? previous : nullptr;
            m_blend = blend;
            m_blendElapsed = 0;
            m_blending = true;
        } else {
            m_blending = false;
        }
        EventLiveCameraChanged.Raise(best, previous);
        if (!best) {
            return;  // the camera keeps its last pose
        }
        // A camera that was not live has a stale state: it starts from its target pose.
        best->UpdateState(deltaTime, aspect, true);
        // Elapsed time is still 0, so a new blend shows its starting pose on this step; a 2 s
        // blend at 1/60 s per step then ends 120 steps later.
        Apply(*camera, m_blending ? m_blendFrom : best->State());
        return;
    }
    if (!best) {
        return;
    }
    best->UpdateState(deltaTime, aspect);
    if (!m_blending) {
        Apply(*camera, best->State());
        return;
    }
    if (VirtualCamera* from = m_blendFromCamera.Get(); from && from->IsActiveAndEnabled()) {
        from->UpdateState(deltaTime, aspect);
        m_blendFrom = from->State();
    } else {
        // Dropped for the rest of this blend: m_blendFrom keeps the last state read, even if the
        // old camera is enabled again.
        m_blendFromCamera.Reset();
    }
    m_blendElapsed += deltaTime;
    if (m_blendElapsed + BLEND_END_TOLERANCE >= m_blend.duration) {
        // Cleared before the event, so a handler that asks IsBlending sees the blend as over, with
        // the final state already applied.
        m_blending = false;
        Apply(*camera, best->State());
        EventBlendFinished.Raise(best);
        return;
    }
    const float t = m_blend.Evaluate(m_blendElapsed / m_blend.duration);
    Apply(*camera, CameraState::Lerp(m_blendFrom, best->State(), t));
}

void CameraBrain::Apply(Camera& camera, const CameraState& state) {
    camera.GetTransform().SetPositionAndRotation(state.position, state.rotation);
    camera.SetOrthographic(state.lens.orthographic);
    camera.SetFieldOfView(state.lens.fieldOfView);
    camera.SetOrthographicSize(state.lens.orthographicSize);
    // Kept as given: the setters above may clamp the lens, but the next blend starts from the
    // unclamped state.
    m_output = state;
}

// "m_blends": [{"from": "Overview", "to": "*", "blend": {"curve": 1, "duration": 1.2}}], by the
// virtual cameras' object names.
void CameraBrain::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CameraBlend>("Tidora.Camera.CameraBlend", "Tidora.Camera")
        .Field("curve", &CameraBlend::curve)
        .Field("duration", &CameraBlend::duration);
    registry.Register<CameraBlendRule>("Tidora.Camera.CameraBlendRule", "Tidora.Camera")
        .Field("from", &CameraBlendRule::from)
        .Field("to", &CameraBlendRule::to)
        .Field("blend", &CameraBlendRule::blend);
    registry.Register<CameraBrain>("Tidora.Camera.CameraBrain", "Tidora.Camera")
        .Property("m_defaultBlend", &CameraBrain::DefaultBlend, &CameraBrain::SetDefaultBlend)
        .Property(
            "m_blends", [](const CameraBrain& brain) { return brain.m_rules; },
            [](CameraBrain& brain, std::vector<CameraBlendRule> rules) {
                // Replaces the whole list; going through SetBlend makes a later duplicate pair
                // overwrite the earlier one.
                brain.ClearBlends();
                for (const CameraBlendRule& rule : rules) {
                    brain.SetBlend(rule.from, rule.to, rule.blend);
                }
            });
    components.Add<CameraBrain>(registry);
}

}  // namespace tidora
