#pragma once

#include <functional>
#include <utility>

#include "core/ui/UIPanelData.h"

namespace tidora {

// What the lose panel is shown with: where the skip (or the end of its countdown) leads.
class LosePanelData : public UIPanelData {
public:
    LosePanelData() = default;
    explicit LosePanelData(std::function<void()> eventReturnToMenu)
        : EventReturnToMenu(std::move(eventReturnToMenu)) {}

    std::function<void()> EventReturnToMenu;
};

// The restart panel's data: the same as the lose panel's.
class RestartPanelData : public LosePanelData {
public:
    using LosePanelData::LosePanelData;
};

}  // namespace tidora
