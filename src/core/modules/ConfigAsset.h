#pragma once

#include <memory>

#include "platform/container/DependencyContainer.h"

namespace tidora {

// A configuration data asset that a module configuration (`m_configs`) or the ConfigsInstaller
// registers in the application container: under its own type and its interfaces, and queued for
// injection. Registered in the type registry with `.Base<ConfigAsset>()`, so that content names it
// by its asset key.
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;

    // `self` is this asset as it is shared.
    virtual void BindTo(DependencyContainer& container, const std::shared_ptr<ConfigAsset>& self) = 0;
    // Called once the container is built.
    virtual void Inject(DependencyContainer& container) { (void)container; }
};

// The usual ConfigAsset T: bound as T and as every interface `T::Interfaces` lists.
//   class GameConfig : public ConfigAssetOf<GameConfig>, public IGameConfig {
//   public: using Interfaces = InterfaceList<IGameConfig>; ... };
template <typename T>
class ConfigAssetOf : public ConfigAsset {
public:
    void BindTo(DependencyContainer& container, const std::shared_ptr<ConfigAsset>& self) override {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(self);
        if (!typed) {
            return;
        }
        container.BindInterfacesAndSelfTo<T>().FromInstance(typed);
        container.QueueForInject(self);
    }
};

}  // namespace tidora
