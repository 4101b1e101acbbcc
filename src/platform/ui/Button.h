#pragma once

#include "platform/reactive/Event.h"
#include "platform/ui/UiControl.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Raises EventClick when a press on it is released over it while it is interactable.
class Button : public UiControl {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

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
