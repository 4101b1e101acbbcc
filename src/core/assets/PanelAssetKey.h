#pragma once

#include <optional>
#include <string>

#include "core/assets/ComponentReference.h"

namespace tidora {

class UIPanel;

// The asset key of a panel's object template; the UI manager names panels by these key texts.
class PanelAssetKey : public ComponentReference<UIPanel> {
public:
    using ComponentReference<UIPanel>::ComponentReference;

    // The key's text when the key is valid; none otherwise.
    std::optional<std::string> PanelId() const {
        return Key().IsValid() ? std::optional<std::string>(Key().Text()) : std::nullopt;
    }
};

}  // namespace tidora
