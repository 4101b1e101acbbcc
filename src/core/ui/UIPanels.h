#pragma once

#include "core/ui/UIManager.h"

namespace tidora {

// The application's panel table: every panel class the game shows by class, by its full class
// name, with the key of its object template. The menu panel and the custom menu panel share one
// key: the template carries the custom subclass.
struct UIPanels {
    static const PanelGuidTable& Panels();
};

}  // namespace tidora
