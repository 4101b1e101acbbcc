/*
 * Moves an item along a quadratic curve, one step per frame, and separately triggers its
 * appearance animation after a delay. ShowFlyAnimation fixes the start, control and finish points
 * once, so later camera or target movement does not bend the path. Update then advances the clock
 * through the delay and the flight. Arrival and destruction both end in Finish, which reports to
 * the caller.
 */
#include "data/rewards/FlyItemToUI.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void FlyItemToUI::ShowAppearanceAnimation(float delay, float duration) {
    // A repeated call replaces the earlier one, whose delayed trigger must not fire as well.
    m_appearance.Kill();
    ObjectRef<FlyItemToUI> self(*this);
    m_appearance = tweens::DelayedCall(GetEngine().Tweens(), delay, [self, duration] {
                       FlyItemToUI* item = self.Get();
                       Animator* animator = item ? item->GetComponentInChildren<Animator>() : nullptr;
                       if (animator == nullptr) {
                           return;
                       }
                       // Speed is the authored length over the wanted one: 2 seconds played in 0.5
                       // gives 4. A duration of zero or less leaves the speed alone and avoids the
                       // division.
                       if (duration > 0) {
                           animator->SetFloat(APPEARANCE_SPEED_PARAMETER,
                                              animator->GetFloat(APPEARANCE_DURATION_PARAMETER) / duration);
                       }
                       animator->SetTrigger(SHOW_TRIGGER);
                   }).BindTo(*this);
}

void FlyItemToUI::ShowFlyAnimation(const Camera& camera, Vector3 finishPosition, Vector4 flyOffsetPositions,
                                   float delay, float duration, Finished onFinished) {
    m_onFinished = std::move(onFinished);
    m_start = GetTransform().Position();
    m_finish = finishPosition;
    const Vector3 dir = (m_finish - m_start).Normalized();
    const Vector3 forward = camera.GetTransform().Forward();
    // Perpendicular to both the view and the flight, so the bow shows sideways; it shrinks towards
    // zero when the item flies straight along the view.
    const Vector3 right = Vector3::Cross(forward, dir);
    Random& random = GetEngine().GetRandom();
    const float across = random.Range(flyOffsetPositions.x, flyOffsetPositions.z);
    const float along = random.Range(flyOffsetPositions.y, flyOffsetPositions.w);
    // The curve passes only halfway to the control point: an offset of 2 bows it by 1 at its
    // middle.
    m_control = m_start + (m_finish - m_start) * 0.5f + right * across + dir * along;
    m_delay = delay;
    m_duration = duration;
    m_elapsed = 0;
    m_flying = true;
}

void FlyItemToUI::Update() {
    if (!m_flying) {
        return;
    }
    m_elapsed += GetEngine().Loop().DeltaTime();
    // Summed frame times fall a hair short of whole seconds: within this they count as there.
    constexpr float TIME_EPSILON = 1e-4f;
    if (m_elapsed + TIME_EPSILON < m_delay) {
        return;
    }
    const float played = m_elapsed - m_delay;
    // With a delay of 0.5 and a duration of 1, the item arrives at 1.5 seconds. A duration of zero
    // or less lands it right after the delay, before the division below.
    if (m_duration <= 0 || played + TIME_EPSILON >= m_duration) {
        GetTransform().SetPosition(m_finish);
        Finish();
        return;
    }
    // The tolerance can let the flight begin slightly early, making the played time negative; the
    // clamp holds t at 0.
    const float t = std::clamp(played / m_duration, 0.0f, 1.0f);
    // De Casteljau: along both legs, then between the two points.
    const Vector3 first = Vector3::LerpUnclamped(m_start, m_control, t);
    const Vector3 second = Vector3::LerpUnclamped(m_control, m_finish, t);
    GetTransform().SetPosition(Vector3::LerpUnclamped(first, second, t));
}

void FlyItemToUI::OnDestroyed() {
    m_appearance.Kill();
    if (m_flying) {
        Finish();
    }
}

void FlyItemToUI::Finish() {
    // State is cleared before the callback runs, so that the callback can start another flight on
    // this item without it being wiped afterwards.
    m_flying = false;
    Finished finished = std::move(m_onFinished);
    m_onFinished = nullptr;
    if (finished) {
        finished(*this);
    }
}

void FlyItemToUI::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<FlyItemToUI>("Modules.Core.Modules.Scripts.UI.FlyItem.FlyItemToUI", "Modules.Core");
    components.Add<FlyItemToUI>(registry);
}

}  // namespace tidora
