#pragma once

#include <memory>

namespace tidora {

class HidePanelCommand;
class UIPanel;

// Fired by the UI manager right after it has started a hide command, so that a listener can
// follow that command to its completion.
struct StartHidePanelSignal {
    UIPanel* Panel = nullptr;
    std::shared_ptr<HidePanelCommand> Command;
};

}  // namespace tidora
