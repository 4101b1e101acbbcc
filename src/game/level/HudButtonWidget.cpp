/*
 * Shows and hides a button widget together with this one and forwards its clicks as an event.
 * Showing adds one listener to the button; hiding or destruction removes it, so clicks are passed
 * on between those points.
 */
#include "game/level/HudButtonWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void HudButtonWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<HudButtonWidget>("Tidora.Game.HudButtonWidget", "Tidora.Game").Base<UiAnimatedWidget>();
    components.Add<HudButtonWidget>(registry)
        .Reference("m_animator", &HudButtonWidget::m_animator)
        .Reference("m_buttonWidget", &HudButtonWidget::m_buttonWidget);
}

void HudButtonWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(widgetData, immediate);
    ButtonWidget* button = m_buttonWidget.Get();
    if (button == nullptr) {
        return;
    }
    if (!button->IsShowed()) {
        button->ShowWidget(nullptr, immediate);
    }
    // Showing again with the same button keeps the one listener, so a click is raised once. A
    // button swapped since the last show is released before the new one is listened to.
    if (m_listenedTo.Get() != button) {
        StopListening();
        m_listenedTo = ObjectRef<ButtonWidget>(button);
        m_listener = button->AddListener([this] { EventClicked.Raise(); });
    }
}

void HudButtonWidget::HideWidget(bool immediate) {
    // Listening ends before the hide starts, so a click during the hide animation raises nothing.
    StopListening();
    if (ButtonWidget* button = m_buttonWidget.Get(); button != nullptr && button->IsShowed()) {
        button->HideWidget(immediate);
    }
    UiAnimatedWidget::HideWidget(immediate);
}

void HudButtonWidget::StopListening() {
    if (ButtonWidget* button = m_listenedTo.Get()) {
        button->RemoveListener(m_listener);
    }
    m_listenedTo.Reset();
    m_listener = 0;
}

void HudButtonWidget::OnDestroyed() {
    StopListening();
    UiAnimatedWidget::OnDestroyed();
}

}  // namespace tidora
