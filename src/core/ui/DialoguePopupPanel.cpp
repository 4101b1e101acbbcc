/*
 * Shows a message with a confirm and a decline button and lets one showing be answered once.
 * Initialize fills the texts and opens the panel to an answer; both click handlers then go through
 * Answer, which closes it to further answers, asks for the hide and runs the chosen button's
 * action. The texts set in content are kept as default labels.
 */
#include "core/ui/DialoguePopupPanel.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform//content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

void DialoguePopupPanel::OnCreated() {
    UIPanel::OnCreated();
    // Read once here, before Initialize overwrites the texts, so that a label from an earlier
    // showing cannot become the default of a later one.
    m_confirmButtonDefaultName = TextOf(m_confirmButtonName);
    m_declineButtonDefaultName = TextOf(m_declineButtonName);
    if (::tidora::Button* button = m_confirmButton.Get()) {
        m_clickSubscriptions.Add(button->EventClick.Subscribe([this] { OnConfirmButtonClick(); }));
    }
    if (::tidora::Button* button = m_declineButton.Get()) {
        m_clickSubscriptions.Add(button->EventClick.Subscribe([this] { OnDeclineButtonClick(); }));
    }
}

void DialoguePopupPanel::OnDestroyed() {
    // Clicks are cut off before the base class tears down, as the handlers capture this panel.
    m_clickSubscriptions.Dispose();
    UIPanel::OnDestroyed();
}

void DialoguePopupPanel::Initialize(UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    // Reset for each showing, since a panel initialized again would otherwise ignore its buttons.
    m_answered = false;
    if (!Data()) {
        return;
    }
    SetText(m_message, Data()->Message);
    SetText(m_confirmButtonName, ButtonLabel(Data()->ConfirmButton, m_confirmButtonDefaultName));
    SetText(m_declineButtonName, ButtonLabel(Data()->DeclineButton, m_declineButtonDefaultName));
}

void DialoguePopupPanel::UpdatePanel(UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    // An update replaces the message alone. It leaves m_answered as it is, so a panel already
    // answered stays closed to clicks while it hides.
    if (Data()) {
        SetText(m_message, Data()->Message);
    }
}

void DialoguePopupPanel::OnConfirmButtonClick() {
    // The member pointer tells Answer which button of the data to read, so both clicks share one
    // guard and one order of steps.
    Answer(&DialoguePopupPanelData::ConfirmButton);
}

void DialoguePopupPanel::OnDeclineButtonClick() {
    Answer(&DialoguePopupPanelData::DeclineButton);
}

void DialoguePopupPanel::Answer(const UiMessageBoardButton DialoguePopupPanelData::*button) {
    // Two taps (or both buttons) during the hide animation must not run two answers.
    if (m_answered) {
        return;
    }
    // Set before the hide and the action run, so a click raised from within either of them returns
    // at the check above.
    m_answered = true;
    // The hide is asked first, so that a popup the answer asks for (this one again, say) comes
    // after it rather than being taken for an update of the panel that is leaving.
    const UiMessageBoardButton::Callback action = Data() ? ((*Data()).*button).Action : nullptr;
    // The action was copied beforehand, so the call below no longer depends on the panel's data.
    // It is empty when there is no data, and then the panel just hides.
    InvokeHidePanel({}, false);
    if (action) {
        action();
    }
}

void DialoguePopupPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<DialoguePopupPanel>("Orvel.Modules.Core.UI.MessageBoards.DialoguePopupPanel",
                                      "Tidora.Core.UI")
        .Base<UIPanel>();
    components.Add<DialoguePopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &DialoguePopupPanel::m_message)
        .Reference("m_confirmButtonName", &DialoguePopupPanel::m_confirmButtonName)
        .Reference("m_declineButtonName", &DialoguePopupPanel::m_declineButtonName)
        .Reference("m_confirmButton", &DialoguePopupPanel::m_confirmButton)
        .Reference("m_declineButton", &DialoguePopupPanel::m_declineButton);
}

}  // namespace tidora
