#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/container/DependencyContainer.h"

namespace tidora {

class AssetCatalog;
class ComponentTypes;
class ObjectTemplate;
class TypeRegistry;
class UIManager;
struct CoreUIConfig;

// Registers the UI framework in the application container, in this order: the CoreUIConfig
// (created at once), the UI manager (single, created when the container is built, its object kept
// across scene loads), the loading awaiter (single, created at once), the factories of the load,
// show, hide, unload, change and update panel commands, and the three panel signals (subscribers
// optional).
class UIInstaller : public IInstaller {
public:
    // Makes the manager's component, injected from the container it is given.
    using ManagerSource = std::function<UIManager*(DependencyContainer&)>;

    UIInstaller(ManagerSource createManager, std::shared_ptr<CoreUIConfig> config = nullptr);
    // The catalogue name of the UI manager's object template.
    static constexpr std::string_view MANAGER_TEMPLATE_NAME = "UI.UIManager";

    // The manager comes from `managerTemplate`, instantiated with the TypeRegistry, ComponentTypes
    // and SceneManager bound in the container; the template names its UI camera, the parent of its
    // layers, the template of a layer and the start panels. Without a usable template the error
    // is logged and the manager is built in code.
    static std::shared_ptr<UIInstaller> FromTemplate(std::shared_ptr<const ObjectTemplate> managerTemplate,
                                                     std::shared_ptr<CoreUIConfig> config = nullptr);
    // The manager from the catalogue's template named MANAGER_TEMPLATE_NAME.
    static std::shared_ptr<UIInstaller> FromCatalog(const AssetCatalog& catalog,
                                                    std::shared_ptr<CoreUIConfig> config = nullptr);
    // A manager built in code on a new object of the container's SceneManager (tests, tools).
    static std::shared_ptr<UIInstaller> InCode(std::shared_ptr<CoreUIConfig> config = nullptr);

    void InstallBindings(DependencyContainer& container) override;

private:
    ManagerSource m_createManager;
    std::shared_ptr<CoreUIConfig> m_config;
};

}  // namespace tidora
