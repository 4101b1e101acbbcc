#pragma once

#include "gamecore/result/LosePanel.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// After a failed play with restarts left: the lose panel's offer, the level played again without
// a video. Shown with a RestartPanelData.
class RestartPanel : public LosePanel {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

protected:
    bool RestartNeedRv() const override { return false; }
};

}  // namespace tidora
