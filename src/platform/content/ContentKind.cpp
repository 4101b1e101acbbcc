/*
 * Maps content kinds to their catalogue names and back by scanning one table, so both directions
 * agree. Names must match exactly, including case.
 */
#include "platform/content/ContentKind.h"

#include <array>
#include <utility>

namespace tidora {

namespace {

// The count must equal the number of rows: too small does not compile, while too large leaves
// spare pairs of ObjectTemplate (value 0) and an empty name, which ParseContentKind would accept
// for empty text.
constexpr std::array<std::pair<ContentKind, std::string_view>, 11> NAMES{{
    {ContentKind::ObjectTemplate, "ObjectTemplate"},
    {ContentKind::Sprite, "Sprite"},
    {ContentKind::SpriteAtlas, "SpriteAtlas"},
    {ContentKind::AudioClip, "AudioClip"},
    {ContentKind::Text, "Text"},
    {ContentKind::DataAsset, "DataAsset"},
    {ContentKind::Scene, "Scene"},
    {ContentKind::Mesh, "Mesh"},
    {ContentKind::Material, "Material"},
    {ContentKind::AnimatorController, "AnimatorController"},
    {ContentKind::AnimationClips, "AnimationClips"},
}};

}  // namespace

std::string_view ToString(ContentKind kind) {
    for (const auto& [value, name] : NAMES) {
        if (value == kind) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<ContentKind> ParseContentKind(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tidora
