#pragma once

namespace tidora {

class UIPanel;

// Fired by a panel when its hide starts.
struct HidePanelSignal {
    UIPanel* Panel = nullptr;
};

}  // namespace tidora
