#include "core/ui/Layers.h"

#include <array>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace tidora::ui {

namespace {

// Where the game's own layers sit in the shared table: 0 and 5 are the table's defaults, the
// effects take the first free user slots.
constexpr std::array<std::pair<std::string_view, int>, 7> GAME_LAYERS{{
    {Layers::DEFAULT, ::tidora::Layers::DEFAULT},
    {Layers::UI, ::tidora::Layers::UI},
    {Layers::UI3D, 8},
    {Layers::BOMB, 9},
    {Layers::FLY_ITEM, 10},
    {Layers::HOURGLASS, 11},
    {Layers::HOURGLASS_BALL, 12},
}};

}  // namespace

int Layers::IndexOf(std::string_view name) {
    if (const int found = ::tidora::Layers::NameToLayer(name); found >= 0) {
        return found;
    }
    for (const auto& [layerName, slot] : GAME_LAYERS) {
        if (layerName != name) {
            continue;
        }
        // A slot the game already gave another name to is not taken over.
        if (!::tidora::Layers::LayerToName(slot).empty()) {
            Log::ErrorFormat("Layer {0} is already named \"{1}\"; \"{2}\" gets no layer", slot,
                             ::tidora::Layers::LayerToName(slot), name);
            return -1;
        }
        return ::tidora::Layers::SetName(slot, name) ? slot : -1;
    }
    return -1;
}

const int Layers::DEFAULT_INDEX = Layers::IndexOf(Layers::DEFAULT);
const int Layers::UI_INDEX = Layers::IndexOf(Layers::UI);
const int Layers::UI3D_INDEX = Layers::IndexOf(Layers::UI3D);
const int Layers::BOMB_INDEX = Layers::IndexOf(Layers::BOMB);
const int Layers::FLY_ITEM_INDEX = Layers::IndexOf(Layers::FLY_ITEM);
const int Layers::HOURGLASS_INDEX = Layers::IndexOf(Layers::HOURGLASS);
const int Layers::HOURGLASS_BALL_INDEX = Layers::IndexOf(Layers::HOURGLASS_BALL);

void Layers::SetLayerOnAll(SceneObject* object, int layer) {
    if (object == nullptr) {
        return;
    }
    object->SetLayer(layer);
    for (SceneObject* child : object->Children()) {
        SetLayerOnAll(child, layer);
    }
}

}  // namespace tidora::ui
