#pragma once

#include "platform/reactive/Event.h"
#include "platform/ui/UiControl.h"

namespace tidora {

// Raises EventClick when a press on it is released over it while it is interactable.
class Button : public UiControl {
public:
    Event<> EventClick;

    // Clicks as if tapped, when interactable (for keyboard shortcuts and bots).
    void Click() {
        if (IsEffectivelyInteractable()) {
            EventClick.Raise();
        }
    }

protected:
    void OnClick() override { EventClick.Raise(); }
};

}  // namespace tidora
