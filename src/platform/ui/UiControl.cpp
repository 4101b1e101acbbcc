/*
 * Tracks one press from PointerDown to PointerUp and recolours a graphic to match. Derived
 * controls supply the hooks that are called while the control is usable.
 */
#include "platform/ui/UiControl.h"

#include "platform/ui/UiGraphic.h"

namespace tidora {

void UiControl::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) {
        // Dropping the press means that enabling the control again before release does not revive
        // it as a drag or click.
        m_pressed = false;
    }
    RefreshLook();
}

void UiControl::SetLook(UiControlLook look) {
    m_look = look;
    RefreshLook();
}

void UiControl::SetGroupInteractable(bool interactable) {
    if (interactable == m_groupInteractable) {
        return;
    }
    m_groupInteractable = interactable;
    RefreshLook();
}

void UiControl::PointerDown(Vector2 screen) {
    if (!IsEffectivelyInteractable()) {
        return;
    }
    m_pressed = true;
    RefreshLook();
    OnPointerDown(screen);
}

void UiControl::PointerMove(Vector2 screen) {
    if (m_pressed && IsEffectivelyInteractable()) {
        OnPointerMove(screen);
    }
}

void UiControl::PointerUp(Vector2, bool releasedInside) {
    const bool wasPressed = m_pressed;
    // Cleared before OnClick, so the handler already sees the control released.
    m_pressed = false;
    RefreshLook();
    // Interactable is asked again: a press that outlived its control's interactability is no click.
    if (wasPressed && releasedInside && IsEffectivelyInteractable()) {
        OnClick();
    }
}

void UiControl::RefreshLook() {
    if (!m_look) {
        return;
    }
    UiGraphic* target = m_target.Get();
    if (!target) {
        // Without a live target, the control's own graphic component takes the colour.
        target = GetComponent<UiGraphic>();
    }
    if (!target) {
        return;
    }
    const bool usable = m_interactable && m_groupInteractable;
    // Disabled wins over pressed, since a group can be switched off during a press.
    target->SetColor(!usable ? m_look->disabled : m_pressed ? m_look->pressed : m_look->normal);
}

}  // namespace tidora
