#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/ConfigAsset.h"
#include "core/modules/ModuleAssetKey.h"
#include "core/modules/ScriptableModuleInstaller.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

class ModuleShowValidator;

// One scene of a module.
struct SceneLoadingSettings {
    std::string m_name;
    LoadSceneMode m_mode = LoadSceneMode::Additive;
};

// The declaration of one module (a data asset): its name, when it loads and unloads, and where
// it comes from: an object template when `m_moduleRef` is valid, otherwise its scenes. Its
// installer, configuration assets (`m_configs`, by asset key in content) and validator (inline,
// with its "$type") take part in the application container.
class LoadingModuleConfig {
public:
    enum class Mode : int {
        LoadOnStart = 2,
        UnloadOnHide = 4,
        All = 6,
    };

    const std::string& Name() const { return m_name; }
    Mode LoadMode() const { return m_loadMode; }
    bool LoadOnStart() const { return Has(Mode::LoadOnStart); }
    bool UnloadOnHide() const { return Has(Mode::UnloadOnHide); }
    ModuleAssetKey& ModuleRef() { return m_moduleRef; }
    const ModuleAssetKey& ModuleRef() const { return m_moduleRef; }
    bool IsAssetRefValid() const { return m_moduleRef.RuntimeKeyIsValid(); }
    const std::vector<SceneLoadingSettings>& Scenes() const { return m_scenes; }
    const std::shared_ptr<ScriptableModuleInstaller>& Installer() const { return m_installer; }
    // Decides whether the module may be shown; none: always.
    const std::shared_ptr<ModuleShowValidator>& Validator() const { return m_validator; }
    // Configuration assets the application container registers.
    const std::vector<std::shared_ptr<ConfigAsset>>& Configs() const { return m_configs; }
    void SetConfigs(std::vector<std::shared_ptr<ConfigAsset>> configs) { m_configs = std::move(configs); }

    // Queued for injection by the application container; injects the validator.
    void Inject(DependencyContainer& container);

    std::string m_name = "ModuleName";
    Mode m_loadMode = Mode::UnloadOnHide;
    ModuleAssetKey m_moduleRef;
    std::vector<SceneLoadingSettings> m_scenes;
    std::shared_ptr<ScriptableModuleInstaller> m_installer;
    std::shared_ptr<ModuleShowValidator> m_validator;
    std::vector<AssetKey> m_configKeys;  // as written in content

private:
    std::vector<std::shared_ptr<ConfigAsset>> m_configs;
    bool Has(Mode bit) const { return (static_cast<int>(m_loadMode) & static_cast<int>(bit)) != 0; }
};

}  // namespace tidora
