#pragma once

#include <memory>

#include "core/assets/AssetsProvider.h"
#include "core/commands/AbstractCommand.h"
#include "platform/container/Factory.h"

namespace tidora {

// Runs the provider's preload. Completes when the preload ends: with success, or with failure
// when one of its loads failed (the failure is logged by the provider).
class PreloadAssetsCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<PreloadAssetsCommand>;

    explicit PreloadAssetsCommand(DependencyContainer& container);
    explicit PreloadAssetsCommand(std::shared_ptr<AssetsProvider> assetsProvider);

    void Execute() override;

private:
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    Disposable m_subscription;
};

}  // namespace tidora
