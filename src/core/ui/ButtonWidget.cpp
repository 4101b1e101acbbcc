/*
 * Ties a widget to one button: the widget's own subscription turns clicks into an animator
 * trigger, while outside listeners subscribe to the same button event under numeric ids. Showing
 * makes the button interactable and hiding takes that away. Both kinds of subscription are held as
 * Disposables and dropped when the widget is destroyed.
 */
#include "core/ui/ButtonWidget.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void ButtonWidget::OnCreated() {
    UiAnimatedWidget::OnCreated();
    // A button set in content wins and the object's own is the fallback, which must be settled
    // before subscribing.
    if (!m_button) {
        m_button = ObjectRef<::tidora::Button>(GetComponent<::tidora::Button>());
    }
    SubscribeToButton();
}

void ButtonWidget::OnDestroyed() {
    m_clickSubscription.Dispose();
    m_listeners.clear();
}

void ButtonWidget::SetButton(::tidora::Button* button) {
    m_button = ObjectRef<::tidora::Button>(button);
    SubscribeToButton();
}

void ButtonWidget::SubscribeToButton() {
    // Dropping the old subscription first keeps a repeated call from running OnClick twice per
    // click.
    m_clickSubscription.Dispose();
    if (::tidora::Button* button = m_button.Get()) {
        m_clickSubscription = button->EventClick.Subscribe([this] { OnClick(); });
    }
}

void ButtonWidget::OnClick() {
    if (::tidora::Animator* animator = m_clickAnimator.Get()) {
        animator->SetTrigger(m_clickTrigger);
    }
}

ButtonWidget::ListenerId ButtonWidget::AddListener(std::function<void()> listener) {
    ::tidora::Button* button = m_button.Get();
    if (button == nullptr || !listener) {
        return 0;
    }
    // Ids count up from 1 and are not reused after a removal, so 0 stays free to mean that nothing
    // was added.
    const ListenerId id = m_nextListener++;
    m_listeners.emplace(id, button->EventClick.Subscribe(std::move(listener)));
    return id;
}

void ButtonWidget::RemoveListener(ListenerId id) {
    // The map entry holds the subscription, so erasing it ends the listening; an unknown id, 0
    // included, erases nothing.
    m_listeners.erase(id);
}

void ButtonWidget::SetInteractable(bool interactable) {
    if (::tidora::Button* button = m_button.Get()) {
        button->SetInteractable(interactable);
    }
}

void ButtonWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    SetInteractable(true);
}

void ButtonWidget::HideWidget(bool immediate) {
    // Comes before the hide starts, so the button takes no clicks while the widget animates out.
    SetInteractable(false);
    UiAnimatedWidget::HideWidget(immediate);
}

void ButtonWidget::SetActive(bool active) {
    Object().SetActive(active);
}

void ButtonWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ButtonWidget>("Tidora.Core.UI.ButtonWidget", "Tidora.Core.UI")
        .Base<UiAnimatedWidget>()
        .Field("m_clickTrigger", &ButtonWidget::m_clickTrigger);
    components.Add<ButtonWidget>(registry)
        .Reference("m_animator", &ButtonWidget::m_animator)
        .Reference("m_button", &ButtonWidget::m_button)
        .Reference("m_clickAnimator", &ButtonWidget::m_clickAnimator);
}

}  // namespace tidora
