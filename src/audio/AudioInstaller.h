#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/container/DependencyContainer.h"

namespace tidora {

class AssetCatalog;
class AudioDatabase;
class AudioManager;
class DeviceMuteStatusConfig;
class ObjectTemplate;
class TypeRegistry;

// Registers sound in the application container: the audio table (IAudioDatabase), the factories
// of the play-sound and change-music commands, the audio manager (IAudioManager; single, created
// at once from its object template and kept across scene loads), and the device mute report with
// its configuration (single, created at once).
class AudioInstaller : public IInstaller {
public:
    static constexpr std::string_view MANAGER_TEMPLATE_NAME = "Audio.AudioManager";
    static constexpr std::string_view DATABASE_NAME = "Audio.AudioDatabase";
    static constexpr std::string_view MUTE_STATUS_CONFIG_NAME = "Audio.DeviceMuteStatusConfig";

    AudioInstaller(std::shared_ptr<const ObjectTemplate> managerTemplate,
                   std::shared_ptr<AudioDatabase> database,
                   std::shared_ptr<DeviceMuteStatusConfig> muteStatusConfig);
    // Reads the three assets of those names; each one missing is logged and replaced by an empty
    // table, a manager built in code, or the default configuration.
    static std::shared_ptr<AudioInstaller> FromCatalog(const AssetCatalog& catalog,
                                                       const TypeRegistry& registry);

    void InstallBindings(DependencyContainer& container) override;

private:
    std::shared_ptr<const ObjectTemplate> m_managerTemplate;
    std::shared_ptr<AudioDatabase> m_database;
    std::shared_ptr<DeviceMuteStatusConfig> m_muteStatusConfig;
};

// A manager with its two sources on a new object of the container's scene manager (tests, tools,
// or when the template is missing).
AudioManager* BuildAudioManagerInCode(DependencyContainer& container);

}  // namespace tidora
