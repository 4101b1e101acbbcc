#pragma once

#include <string>

#include "core/ui/UIPanel.h"
#include "core/ui/UiMessageBoardButton.h"
#include "platform/ui/Text.h"

namespace tidora {

// The base of the message popups: a panel shown with data of class T. Data of another class is a
// cast error (logged by UiPanel; Data() stays null and the popup shows nothing new).
template <typename T>
class UIMessageBoard : public UiPanel<T> {
protected:
    // The label of a button: its type's name, or the label's authored text for None.
    static std::string ButtonLabel(const UiMessageBoardButton& button, const std::string& authored) {
        return button.Type == UiMessageBoardButtonType::None
                   ? authored
                   : std::string(UiMessageBoardButtonTypeName(button.Type));
    }
    static void SetText(const ObjectRef<Text>& text, const std::string& value) {
        if (Text* target = text.Get()) {
            target->SetText(value);
        }
    }
    static std::string TextOf(const ObjectRef<Text>& text) {
        const Text* target = text.Get();
        return target ? target->GetText() : std::string();
    }
};

}  // namespace tidora
