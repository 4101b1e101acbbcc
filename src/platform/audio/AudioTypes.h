#pragma once

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Makes the audio source and listener known to content files.
void RegisterAudioTypes(TypeRegistry& registry, ComponentTypes& components);

}  // namespace tidora
