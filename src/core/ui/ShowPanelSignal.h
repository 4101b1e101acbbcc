#pragma once

namespace tidora {

class UIPanel;

// Fired by a panel when its show starts.
struct ShowPanelSignal {
    UIPanel* Panel = nullptr;
};

}  // namespace tidora
