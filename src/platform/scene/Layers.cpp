/*
 * Keeps one process-wide table of layer names, indexed by layer number, and turns names into
 * numbers and bit masks by searching it. Renaming goes through the same search to keep names
 * unique, and a mask holds bits, not names, so later renames leave it unchanged.
 */
#include "platform/scene/Layers.h"

#include "platform/log/Log.h"

namespace tidora {

std::array<std::string, Layers::COUNT>& Layers::Names() {
    static std::array<std::string, COUNT> names = [] {
        std::array<std::string, COUNT> initial;
        initial[DEFAULT] = DEFAULT_NAME;
        initial[UI] = UI_NAME;
        return initial;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int layer = 0; layer < COUNT; ++layer) {
        if (names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < COUNT ? Names()[layer] : std::string();
}

bool Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= COUNT) {
        Log::ErrorFormat("Layer {0} is outside 0..31; its name \"{1}\" is ignored", layer, name);
        return false;
    }
    // An empty name finds no owner, so any number of layers can be unnamed; giving a layer its own
    // name again also passes.
    const int owner = NameToLayer(name);
    if (owner >= 0 && owner != layer) {
        Log::ErrorFormat("Layer name \"{0}\" is already used by layer {1}; layer {2} keeps its name", name,
                         owner, layer);
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

void Layers::ResetNames() {
    auto& names = Names();
    names.fill({});
    names[DEFAULT] = DEFAULT_NAME;
    names[UI] = UI_NAME;
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::WarningFormat("No layer is named \"{0}\"; it is left out of the mask", name);
            continue;
        }
        // "Default" and "UI" give bits 0 and 5: 1 | 32 = 33. A repeated name changes nothing.
        mask = mask | Only(layer);
    }
    return mask;
}

}  // namespace tidora
