#include "core/ui/ConfirmPopupPanel.h"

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

}  // namespace tidora
