#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"

namespace tidora {

// An AudioClip asset: a WAV or OGG file.
template <>
struct ContentReader<AudioClip> {
    static constexpr ContentKind KIND = ContentKind::AudioClip;
    static std::shared_ptr<const AudioClip> Read(const AssetFile& file);
};

}  // namespace tidora
