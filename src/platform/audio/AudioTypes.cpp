/*
 * Registers the audio component types in one call, handing the same type registry and component
 * table to each.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace tidora {

void RegisterAudioTypes(TypeRegistry& registry, ComponentTypes& components) {
    AudioSource::RegisterType(registry, components);
    AudioListener::RegisterType(registry, components);
}

}  // namespace tidora
