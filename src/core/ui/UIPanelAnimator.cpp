/*
 * Drives an animation state machine with one configuration for showing and another for hiding.
 * Both requests go through one shared routine, which writes the speed and the parameters first and
 * fires the trigger last. It returns as soon as the trigger is set, so a caller learns that the
 * machine has arrived by asking for its state afterwards.
 */
#include "core/ui/UIPanelAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// The slowest playback a configured speed of zero or less falls back to, so that a part never
// freezes a panel half-way without being asked to.
constexpr float MIN_SPEED = 0.01f;

}  // namespace

void UIPanelAnimator::OnCreated() {
    // A machine already set by content or by SetAnimator is kept; only an empty reference is
    // filled from this object.
    if (!m_animator) {
        m_animator = ObjectRef<Animator>(GetComponent<Animator>());
    }
}

void UIPanelAnimator::SetAnimator(Animator* animator) {
    m_animator = ObjectRef<Animator>(animator);
}

void UIPanelAnimator::PlayShow(bool showInstant) {
    Play(m_showConfig, showInstant, TRIGGER_SHOW, TRIGGER_HIDE);
}

void UIPanelAnimator::PlayHide(bool hideInstant) {
    Play(m_hideConfig, hideInstant, TRIGGER_HIDE, TRIGGER_SHOW);
}

void UIPanelAnimator::Play(const Config& config, bool instant, std::string_view fire,
                           std::string_view reset) {
    Animator* animator = GetAnimator();
    if (animator == nullptr) {
        return;
    }
    animator->Update(0);  // applies what was set before this play
    // An instant play gives 0 whatever is configured. Otherwise a configured 2 stays 2, while 0 or
    // -1 becomes 0.01.
    animator->SetSpeed(instant ? 0.0f : (config.m_speed > 0 ? config.m_speed : MIN_SPEED));
    animator->SetBool(PARAM_USE_INSTANCE, instant || config.m_useInstance);
    animator->SetInteger(PARAM_HORIZONTAL_ALIGN, static_cast<int>(config.m_horizontalAlign));
    animator->SetInteger(PARAM_VERTICAL_ALIGN, static_cast<int>(config.m_verticalAlign));
    animator->SetBool(PARAM_USE_SCALE, config.m_useScale);
    // The opposite trigger is cleared because a trigger stays set until a transition consumes it;
    // a hide still pending could otherwise take the machine straight back out of the show.
    animator->ResetTrigger(reset);
    animator->SetTrigger(fire);
}

bool UIPanelAnimator::IsShow() const {
    const Animator* animator = GetAnimator();
    return animator != nullptr && animator->CurrentStateName(0) == STATE_SHOW;
}

bool UIPanelAnimator::IsHide() const {
    const Animator* animator = GetAnimator();
    return animator != nullptr && animator->CurrentStateName(0) == STATE_HIDE;
}

void UIPanelAnimator::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Config>("Tidora.Core.UI.UIPanelAnimator+Config", "Tidora.Core.UI")
        .Field("m_delay", &Config::m_delay)
        .Field("m_speed", &Config::m_speed)
        .Field("m_useInstance", &Config::m_useInstance)
        .Field("m_useScale", &Config::m_useScale)
        .Field("m_horizontalAlign", &Config::m_horizontalAlign)
        .Field("m_verticalAlign", &Config::m_verticalAlign);
    registry.Register<UIPanelAnimator>("Tidora.Core.UI.UIPanelAnimator", "Tidora.Core.UI")
        .Field("m_showConfig", &UIPanelAnimator::m_showConfig)
        .Field("m_hideConfig", &UIPanelAnimator::m_hideConfig);
    components.Add<UIPanelAnimator>(registry).Reference("m_animator", &UIPanelAnimator::m_animator);
}

}  // namespace tidora
