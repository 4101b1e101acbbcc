#pragma once

#include <memory>

#include "core/ui/PanelCommand.h"
#include "platform/container/Factory.h"

namespace tidora {

class DependencyContainer;
class UIManager;
class UIPanel;
class UnloadPanelCommand;

// Plays a panel's hide, then unloads it (DeInitialize, off its layer, destroyed) and completes
// with the unload's result. A panel destroyed meanwhile completes it with failure.
class HidePanelCommand : public PanelCommand {
public:
    using Factory = ::tidora::Factory<HidePanelCommand, UIPanel*, bool>;

    HidePanelCommand(DependencyContainer& owner, UIPanel* panel, bool isInstanceAnim);

protected:
    void Start() override;

private:
    void CheckState();

    bool m_isInstanceAnim;
    std::shared_ptr<::tidora::Factory<UnloadPanelCommand, UIPanel*>> m_unloadPanelCommandFactory;
    std::shared_ptr<UnloadPanelCommand> m_unload;
    Disposable m_stateCheck;
    Disposable m_unloadDone;
};

}  // namespace tidora
