/*
 * Finds a sound's entry by exact name; the first of several equal names wins.
 */
#include "audio/AudioDatabase.h"

namespace tidora {

AudioConfig* AudioDatabase::GetSoundByName(std::string_view name) {
    for (AudioConfig& config : audioClips) {
        if (config.audioClipName == name) {
            return &config;
        }
    }
    return nullptr;
}

}  // namespace tidora
