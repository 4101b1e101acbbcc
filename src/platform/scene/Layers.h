#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tidora {

// The names of the 32 object layers (`SceneObject::Layer()`), shared by the whole run like a
// project setting. Layer 0 is "Default" and layer 5 is "UI"; the others are unnamed until the
// game names them (for example "Landing" for the surfaces that landing shadows fall on).
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr std::string_view DEFAULT_NAME = "Default";
    static constexpr std::string_view UI_NAME = "UI";

    // -1 when no layer has that name (an empty name never matches).
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    // Names (or, with an empty name, unnames) a layer. An index outside 0..31, or a name another
    // layer already has, is logged and refused, so that a name always finds one layer.
    static bool SetName(int layer, std::string_view name);
    // Back to "Default" and "UI" only; for tests and for a fresh start of the game.
    static void ResetNames();

private:
    static std::array<std::string, COUNT>& Names();
};

// A set of layers, one bit per layer: what a ray cast (or a camera) considers.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Nothing() { return {0}; }
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    // The mask of one layer; empty for an index outside 0..31.
    static constexpr LayerMask Only(int layer) {
        return {layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u};
    }
    // The mask of the named layers; an unknown name is logged and left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Only(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace tidora
