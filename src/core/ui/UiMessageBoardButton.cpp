/*
 * Turns a button type into its fixed label text.
 */
#include "core/ui/UiMessageBoardButton.h"

namespace tidora {

std::string_view UiMessageBoardButtonTypeName(UiMessageBoardButtonType type) {
    switch (type) {
        case UiMessageBoardButtonType::None:
            return "None";
        case UiMessageBoardButtonType::Ok:
            return "Ok";
        case UiMessageBoardButtonType::No:
            return "No";
        case UiMessageBoardButtonType::Confirm:
            return "Confirm";
        case UiMessageBoardButtonType::Exit:
            return "Exit";
    }
    // Reached only by a number outside the enum, such as 7 cast from stored content; it reads as
    // None.
    return "None";
}

}  // namespace tidora
