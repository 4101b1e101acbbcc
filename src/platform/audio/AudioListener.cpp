/*
 * Registers the listener under its type name, then adds it to the component types from that same
 * registry.
 */
#include "platform/audio/AudioListener.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void AudioListener::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AudioListener>("Tidora.Audio.AudioListener", "Tidora.Audio");
    components.Add<AudioListener>(registry);
}

}  // namespace tidora
