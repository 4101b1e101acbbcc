/*
 * Moves and animates a pointing hand on the UI layer. m_isShow, not the animator, decides whether
 * a show or hide does anything: it flips first, then the trigger is fired. The positioned shows
 * place the transform and then go through Show(). OnCreated fires the reset trigger and starts the
 * hand as hidden.
 */
#include "game/level/TutorFinger.h"

#include "core/ui/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/Transform.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void TutorFinger::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TutorFinger>("Tidora.Game.TutorFinger", "Tidora.Game");
    components.Add<TutorFinger>(registry).Reference("m_animator", &TutorFinger::m_animator);
}

void TutorFinger::SetHandAnimator(Animator* animator) {
    m_animator = ObjectRef<Animator>(animator);
}

void TutorFinger::Inject(DependencyContainer& container) {
    m_uiManager = container.TryResolve<UIManager>();
}

void TutorFinger::OnCreated() {
    if (!m_animator) {
        m_animator = ObjectRef<Animator>(GetComponent<Animator>());
    }
    SetTrigger(TRIGGER_RESET);
    m_isShow = false;
}

void TutorFinger::Show() {
    if (m_isShow) {
        return;
    }
    m_isShow = true;
    SetTrigger(TRIGGER_SHOW);
}

// A hand already shown still moves; only the trigger is left out.
void TutorFinger::Show(Vector3 worldPosition) {
    GetTransform().SetPosition(worldPosition);
    Show();
}

void TutorFinger::ShowWithScreenPosition(Vector2 screenPosition) {
    GetTransform().SetPosition(ScreenToUiWorld(screenPosition));
    Show();
}

void TutorFinger::Hide() {
    if (!m_isShow) {
        return;
    }
    m_isShow = false;
    SetTrigger(TRIGGER_HIDE);
}

void TutorFinger::SetTrigger(std::string_view trigger) {
    if (Animator* animator = m_animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

Vector3 TutorFinger::ScreenToUiWorld(Vector2 screenPosition) const {
    const Camera* camera = m_uiManager ? m_uiManager->UiCamera() : nullptr;
    if (camera == nullptr) {
        return {screenPosition.x, screenPosition.y, GetTransform().Position().z};
    }
    // The hand's own distance in front of the camera is reused, so it keeps its depth: 10 units
    // ahead with screen position (400, 300) gives ScreenToWorldPoint({400, 300, 10}).
    const float depth = camera->WorldToViewportPoint(GetTransform().Position()).z;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

}  // namespace tidora
