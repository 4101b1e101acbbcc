#pragma once

#include <functional>
#include <string_view>

namespace tidora {

// What a popup button says. The numbers are stable: content and saved settings may hold them.
enum class UiMessageBoardButtonType {
    None = 0,
    Ok = 1,
    No = 2,
    Confirm = 3,
    Exit = 4,
};

// The label a button of this type shows ("Ok", "Confirm"); "None" for None.
std::string_view UiMessageBoardButtonTypeName(UiMessageBoardButtonType type);

// One button of a popup: what it says and what a click does (nothing when no action is given).
struct UiMessageBoardButton {
    using Callback = std::function<void()>;

    UiMessageBoardButton() = default;
    UiMessageBoardButton(UiMessageBoardButtonType type, Callback action)
        : Type(type), Action(std::move(action)) {}

    UiMessageBoardButtonType Type = UiMessageBoardButtonType::None;
    Callback Action;
};

}  // namespace tidora
