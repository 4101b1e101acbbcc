/*
 * Registers the audio data types field by field, then has each audio component register itself.
 * The data types need only the type registry, while the components are also entered in the
 * component table.
 */
#include "audio/AudioManagerTypes.h"

#include "audio/AudioDatabase.h"
#include "audio/AudioManager.h"
#include "audio/AudioSourceController.h"
#include "audio/ButtonClickSound.h"
#include "audio/PanelShowSound.h"
#include "audio/DeviceMuteStatusConfig.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RegisterAudioManagerTypes(TypeRegistry& registry, ComponentTypes& components) {
    constexpr const char* ASSEMBLY = "Tidora.Audio";
    registry.Register<AudioConfig>("Tidora.Audio.AudioConfig", ASSEMBLY)
        .Field("audioClipName", &AudioConfig::audioClipName)
        .Field("audioClip", &AudioConfig::audioClip)
        .Field("volume", &AudioConfig::volume);
    registry.Register<AudioDatabase>("Tidora.Audio.AudioDatabase", ASSEMBLY)
        .Base<ConfigAsset>()
        .Field("audioClips", &AudioDatabase::audioClips);
    // The quoted string is the key that content must match, here with its prefix, so renaming the
    // member must leave the string as it is.
    registry.Register<DeviceMuteStatusConfig>("Tidora.Audio.DeviceMuteStatusConfig", ASSEMBLY)
        .Base<ConfigAsset>()
        .Field("m_checkPeriod", &DeviceMuteStatusConfig::m_checkPeriod);
    AudioManager::RegisterType(registry, components);
    ButtonClickSound::RegisterType(registry, components);
    PanelShowSound::RegisterType(registry, components);
    AudioSourceController::RegisterType(registry, components);
}

}  // namespace tidora
