/*
 * Asks the asset provider for the asset whose key is the panel id, and succeeds only if the
 * finished load holds an object template.
 */
#include "core/ui/LoadPanelCommand.h"

#include "core/assets/AssetsProvider.h"
#include "platform/content/AssetLoad.h"
#include "platform/log/Log.h"

namespace tidora {

LoadPanelCommand::LoadPanelCommand(DependencyContainer& owner, std::string panelId)
    : PanelCommand(owner), m_assetsProvider(owner.TryResolve<AssetsProvider>()) {
    SetPanelId(std::move(panelId));
}

void LoadPanelCommand::Start() {
    m_load = m_assetsProvider ? m_assetsProvider->LoadByGuid(PanelId()) : nullptr;
    if (!m_load) {
        Log::ErrorFormat("Panel {0} could not be loaded: no asset provider or no such key", PanelId());
        Complete(false);
        return;
    }
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    // The callback holds the command while the load runs. After a cancel its Complete changes
    // nothing, because Cancel has already reported failure.
    m_loadWait = m_load->WhenDone([this, self](const AssetLoad& load) {
        Complete(load.Succeeded() && load.Result() && load.Result()->objectTemplate && !Canceled());
    });
}

}  // namespace tidora
