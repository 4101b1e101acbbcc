/*
 * Turns the provider's preload into a command: it waits for PreloadCompleted and reports the
 * provider's last result as its own.
 */
#include "core/assets/PreloadAssetsCommand.h"

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora {

PreloadAssetsCommand::PreloadAssetsCommand(DependencyContainer& container)
    : PreloadAssetsCommand(container.Resolve<AssetsProvider>()) {}

PreloadAssetsCommand::PreloadAssetsCommand(std::shared_ptr<AssetsProvider> assetsProvider)
    : m_assetsProvider(std::move(assetsProvider)) {}

void PreloadAssetsCommand::Execute() {
    if (!m_assetsProvider) {
        Log::Error("PreloadAssetsCommand has no assets provider; nothing is preloaded");
        OnCompleted(false);
        return;
    }
    // Kept alive by the subscription until the preload ends.
    auto self = shared_from_this();
    // Subscribing comes before PreloadAssets, since a provider without an asset system raises the
    // event inside that call and the command would otherwise never complete.
    m_subscription = m_assetsProvider->PreloadCompleted.Subscribe([this, self] {
        const auto keepAlive = self;  // the subscription's copy goes with Dispose
        m_subscription.Dispose();
        OnCompleted(m_assetsProvider->LastPreloadSucceeded());
    });
    m_assetsProvider->PreloadAssets();
}

}  // namespace tidora
