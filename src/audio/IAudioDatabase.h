#pragma once

#include <string_view>
#include <vector>

#include "audio/AudioConfig.h"

namespace tidora {

// The audio table.
class IAudioDatabase {
public:
    virtual ~IAudioDatabase() = default;

    virtual std::vector<AudioConfig>& AudioClips() = 0;
    // The first entry whose name equals `name` exactly; null when there is none.
    virtual AudioConfig* GetSoundByName(std::string_view name) = 0;
};

}  // namespace tidora
