#pragma once

#include <memory>

#include "core/ui/PanelCommand.h"
#include "platform/container/Factory.h"

namespace tidora {

class DependencyContainer;
class UIManager;
class UIPanel;

// DeInitializes a panel, takes it off its layer, destroys it and lets the UI manager destroy the
// layer when it is left empty. Fails only when the panel is already gone.
class UnloadPanelCommand : public PanelCommand {
public:
    using Factory = ::tidora::Factory<UnloadPanelCommand, UIPanel*>;

    UnloadPanelCommand(DependencyContainer& owner, UIPanel* panel);

protected:
    void Start() override;

private:
    std::weak_ptr<UIManager> m_uiManager;
};

}  // namespace tidora
