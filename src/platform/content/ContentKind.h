#pragma once

#include <optional>
#include <string_view>

namespace tidora {

// What a catalogue entry holds, and so how the asset system reads its file.
enum class ContentKind {
    ObjectTemplate,      // a tree of objects with components (JSON)
    Sprite,              // image bytes, decoded by the renderer; its pixel size in the metadata
    SpriteAtlas,         // image bytes plus the atlas layout in the entry's metadata
    AudioClip,           // sound bytes (WAV or OGG)
    Text,                // a text file as it stands
    DataAsset,           // one registered record (JSON)
    Scene,               // a scene file (JSON)
    Mesh,                // triangles (the text mesh format)
    Material,            // how a surface looks (JSON)
    AnimatorController,  // a state machine (JSON) whose states play clips of AnimationClips assets
    AnimationClips,      // clips (JSON)
};

// The names used in catalogue files ("ObjectTemplate", "SpriteAtlas", ...).
std::string_view ToString(ContentKind kind);
std::optional<ContentKind> ParseContentKind(std::string_view name);

}  // namespace tidora
