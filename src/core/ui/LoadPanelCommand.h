#pragma once

#include <memory>
#include <string>

#include "core/ui/PanelCommand.h"
#include "platform/container/Factory.h"

namespace tidora {

class AssetLoad;
class AssetsProvider;
class DependencyContainer;

// Loads a panel's template without showing it; the template stays loaded, so a later show of the
// key finds it at once. Completes with whether it loaded (false when cancelled).
class LoadPanelCommand : public PanelCommand {
public:
    using Factory = ::tidora::Factory<LoadPanelCommand, std::string>;

    LoadPanelCommand(DependencyContainer& owner, std::string panelId);

protected:
    void Start() override;

private:
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    std::shared_ptr<AssetLoad> m_load;
    Disposable m_loadWait;
};

}  // namespace tidora
