#pragma once

#include <memory>
#include <vector>

namespace tidora {

class DependencyContainer;

// Registers bindings. Code installers, installer data assets, installer components and installer
// object templates are all IInstaller; they differ only in the container's list they sit in.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(DependencyContainer& container) = 0;
    // Sort key of the data-asset and template lists (ascending); objects without an order count
    // as 0. A class that also implements the command layer's order interface (`IOrder`, `int Order()
    // const`) overrides both with the one `int Order() const override`.
    virtual int Order() const { return 0; }
};

using InstallerList = std::vector<std::shared_ptr<IInstaller>>;

}  // namespace tidora
