/*
 * Decodes a referenced sound from its loaded bytes and keeps the result until the load changes.
 */
#include "audio/AudioConfig.h"

#include "platform/audio/AudioClip.h"

namespace tidora {

std::shared_ptr<const AudioClip> AudioClipReference::Clip() const {
    const std::shared_ptr<AssetLoad>& load = OperationHandle();
    const LoadedAsset* loaded = load ? load->Result() : nullptr;
    if (loaded == nullptr) {
        return nullptr;
    }
    if (m_decodedFrom != load.get()) {
        // Noted before decoding, so a file that fails to decode is not tried again for the same
        // load.
        m_decodedFrom = load.get();
        const std::string name =
            loaded->entry && !loaded->entry->name.empty() ? loaded->entry->name : Key().Text();
        m_clip = AudioClip::Decode(loaded->bytes, name);
    }
    return m_clip;
}

}  // namespace tidora
