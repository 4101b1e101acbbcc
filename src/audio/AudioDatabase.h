#pragma once

#include "audio/IAudioDatabase.h"
#include "core/modules/ConfigAsset.h"
#include "platform/container/InterfaceList.h"

namespace tidora {

// The authored audio table, a data asset registered as IAudioDatabase. In content:
//   {"$type": "Tidora.Audio.AudioDatabase", "audioClips": [
//     {"audioClipName": "SfxBtn", "audioClip": {"$asset": "<key>"}, "volume": 0.8}]}
class AudioDatabase : public ConfigAssetOf<AudioDatabase>, public IAudioDatabase {
public:
    using Interfaces = InterfaceList<IAudioDatabase>;

    std::vector<AudioConfig>& AudioClips() override { return audioClips; }
    AudioConfig* GetSoundByName(std::string_view name) override;

    std::vector<AudioConfig> audioClips;
};

}  // namespace tidora
