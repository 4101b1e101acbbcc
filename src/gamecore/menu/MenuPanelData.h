#pragma once

#include "core/ui/UIPanelData.h"

namespace tidora {

// What the menu is shown with.
class MenuPanelData : public UIPanelData {
public:
    MenuPanelData() = default;
    explicit MenuPanelData(bool levelCompleted) : LevelCompleted(levelCompleted) {}

    // The menu comes straight from a completed level (the rate-us prompt may be due).
    bool LevelCompleted = false;
};

}  // namespace tidora
