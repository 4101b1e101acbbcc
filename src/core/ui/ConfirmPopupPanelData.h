/*
 * Carries the message and the single button of a confirm popup to the panel that shows them; a
 * default-constructed one has an empty message.
 */
#pragma once

#include <string>

#include "core/ui/UIPanelData.h"
#include "core/ui/UiMessageBoardButton.h"

namespace tidora {

// A message with one button.
class ConfirmPopupPanelData : public UIPanelData {
public:
    ConfirmPopupPanelData() = default;
    ConfirmPopupPanelData(std::string message, UiMessageBoardButton button)
        : Message(std::move(message)), Button(std::move(button)) {}

    std::string Message;
    UiMessageBoardButton Button;
};

}  // namespace tidora
