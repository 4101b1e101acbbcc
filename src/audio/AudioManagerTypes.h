#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the audio manager, its table, the click sound, the item sounds' controller and the mute
// report's configuration known to content files.
void RegisterAudioManagerTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
