#pragma once

#include <memory>
#include <string>

#include "core/assets/ComponentReference.h"

namespace tidora {

class AudioClip;

// A typed asset key of a sound: loads through the asset-key loader like any other key, and
// decodes the loaded file once, for everyone who plays it.
class AudioClipReference : public ComponentReferenceBase {
public:
    using ComponentReferenceBase::ComponentReferenceBase;

    // The decoded sound once the key's own load has succeeded; null before, or when the file is
    // no sound the decoders read (logged once).
    std::shared_ptr<const AudioClip> Clip() const;

private:
    mutable std::shared_ptr<const AudioClip> m_clip;
    mutable const AssetLoad* m_decodedFrom = nullptr;
};

// One entry of the audio table: the name the game asks for, the sound, and how loud it plays.
struct AudioConfig {
    std::string audioClipName;
    AudioClipReference audioClip;
    float volume = 1;
};

}  // namespace tidora
