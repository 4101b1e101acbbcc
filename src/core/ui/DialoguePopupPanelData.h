/*
 * Carries a message and two button descriptions as public members, moved in by the full
 * constructor or left for the caller to fill after the default one.
 */
#pragma once

#include <string>

#include "core/ui/UIPanelData.h"
#include "core/ui/UiMessageBoardButton.h"

namespace tidora {

// A question with a confirm and a decline button.
class DialoguePopupPanelData : public UIPanelData {
public:
    DialoguePopupPanelData() = default;
    DialoguePopupPanelData(std::string message, UiMessageBoardButton confirm, UiMessageBoardButton decline)
        : Message(std::move(message)), ConfirmButton(std::move(confirm)), DeclineButton(std::move(decline)) {}

    std::string Message;
    UiMessageBoardButton ConfirmButton;
    UiMessageBoardButton DeclineButton;
};

}  // namespace tidora
