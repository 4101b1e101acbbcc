#include "core/modules/ModuleTypes.h"

#include "core/modules/LoaderConfigs.h"
#include "core/modules/LoadingModuleConfig.h"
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
    registry.Register<LoadingModuleConfig>("Tidora.Core.Modules.LoadingModuleConfig", ASSEMBLY)
        .Field("m_name", &LoadingModuleConfig::m_name)
        .Field("m_loadMode", &LoadingModuleConfig::m_loadMode)
        .Field("m_moduleRef", &LoadingModuleConfig::m_moduleRef)
        .Field("m_scenes", &LoadingModuleConfig::m_scenes)
        .Field("m_installer", &LoadingModuleConfig::m_installer);
    registry.Register<LoaderConfigs>("Tidora.Core.Modules.LoaderConfigs", ASSEMBLY)
        .Field("m_mainModuleConfig", &LoaderConfigs::m_mainModuleConfigKey)
        .Field("m_configs", &LoaderConfigs::m_configKeys);
    registry.Register<TemplateModuleInstaller>("Tidora.Core.Modules.TemplateModuleInstaller", ASSEMBLY);
    components.Add<TemplateModuleInstaller>(registry);
}

}  // namespace tidora
