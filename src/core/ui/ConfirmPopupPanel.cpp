#include "core/ui/ConfirmPopupPanel.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform//content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void ConfirmPopupPanel::OnCreated() {
    UIPanel::OnCreated();
    m_buttonDefaultName = TextOf(m_buttonName);
    if (::tidora::Button* button = m_button.Get()) {
        m_clickSubscription = button->EventClick.Subscribe([this] { OnClick(); });
    }
}

void ConfirmPopupPanel::OnDestroyed() {
    m_clickSubscription.Dispose();
    UIPanel::OnDestroyed();
}

void ConfirmPopupPanel::Initialize(UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    m_answered = false;
    Refresh();
}

void ConfirmPopupPanel::UpdatePanel(UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::Refresh() {
    if (!Data()) {
        return;
    }
    SetText(m_message, Data()->Message);
    SetText(m_buttonName, ButtonLabel(Data()->Button, m_buttonDefaultName));
}

void ConfirmPopupPanel::OnClick() {
    // A second tap during the hide animation must not run the action twice.
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The hide is asked first, so that a popup the answer asks for (this one again, say) comes
    // after it rather than being taken for an update of the panel that is leaving.
    const UiMessageBoardButton::Callback action = Data() ? Data()->Button.Action : nullptr;
    InvokeHidePanel({}, false);
    if (action) {
        action();
    }
}

void ConfirmPopupPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<ConfirmPopupPanel>("Orvel.Modules.Core.UI.MessageBoards.ConfirmPopupPanel",
                                     "Tidora.Core.UI")
        .Base<UIPanel>();
    components.Add<ConfirmPopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &ConfirmPopupPanel::m_message)
        .Reference("m_buttonName", &ConfirmPopupPanel::m_buttonName)
        .Reference("m_button", &ConfirmPopupPanel::m_button);
}

}  // namespace tidora
