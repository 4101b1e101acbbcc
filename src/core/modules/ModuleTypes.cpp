/*
 * Describes the module system's data types to the type registry, pairing each type with its full
 * name and each listed field with a text key and a member. The template installer registers itself
 * last and is the only one here that is also given the component registry. The keys are plain
 * strings, so renaming a member does not change them.
 */
#include "core/modules/ModuleTypes.h"

#include "core/modules/ConfigsInstaller.h"
#include "core/modules/LoaderConfigs.h"
#include "core/modules/LoadingModuleConfig.h"
#include "core/modules/ModuleShowValidator.h"
#include "core/modules/TemplateModuleInstaller.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Tidora.Core.Modules";

}  // namespace

void RegisterModuleTypes(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<SceneLoadingSettings>("Tidora.Core.Modules.SceneLoadingSettings", ASSEMBLY)
        .Field("m_name", &SceneLoadingSettings::m_name)
        .Field("m_mode", &SceneLoadingSettings::m_mode);
    registry.Register<ScriptableModuleInstaller>("Tidora.Core.Modules.ScriptableModuleInstaller", ASSEMBLY);
    // Keys need not match member names: "m_configs" fills m_configKeys here, as it does in the two
    // registrations with that key below.
    registry.Register<LoadingModuleConfig>("Tidora.Core.Modules.LoadingModuleConfig", ASSEMBLY)
        .Field("m_name", &LoadingModuleConfig::m_name)
        .Field("m_loadMode", &LoadingModuleConfig::m_loadMode)
        .Field("m_moduleRef", &LoadingModuleConfig::m_moduleRef)
        .Field("m_scenes", &LoadingModuleConfig::m_scenes)
        .Field("m_installer", &LoadingModuleConfig::m_installer)
        .Field("m_configs", &LoadingModuleConfig::m_configKeys)
        .Field("m_validator", &LoadingModuleConfig::m_validator);
    registry.Register<ConfigAsset>("Tidora.Core.Modules.ConfigAsset", ASSEMBLY);
    // Registered without fields, like ConfigAsset above; the validator is abstract, so only
    // derived classes can be instantiated.
    registry.Register<ModuleShowValidator>("Tidora.Core.Modules.ModuleShowValidator", ASSEMBLY);
    registry.Register<ConfigsInstaller>("Tidora.Core.Modules.ConfigsInstaller", ASSEMBLY)
        .Field("m_configs", &ConfigsInstaller::m_configKeys);
    registry.Register<LoaderConfigs>("Tidora.Core.Modules.LoaderConfigs", ASSEMBLY)
        .Field("m_mainModuleConfig", &LoaderConfigs::m_mainModuleConfigKey)
        .Field("m_configs", &LoaderConfigs::m_configKeys);
    TemplateModuleInstaller::RegisterType(registry, components);
}

}  // namespace tidora
