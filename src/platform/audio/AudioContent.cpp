/*
 * Turns an asset's bytes into a clip named after its entry or, without a name, its location.
 */
#include "platform/audio/AudioContent.h"

#include "platform/content/AssetCatalog.h"

namespace tidora {

std::shared_ptr<const AudioClip> ContentReader<AudioClip>::Read(const AssetFile& file) {
    return AudioClip::Decode(file.bytes, file.entry.name.empty() ? file.entry.location : file.entry.name);
}

}  // namespace tidora
