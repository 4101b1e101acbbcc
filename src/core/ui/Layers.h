#pragma once

#include <string_view>

#include "platform/scene/Layers.h"

namespace tidora {

class SceneObject;

namespace ui {

// The game's named object layers on top of the shared layer table (tidora::Layers): the UI's
// own layers and the ones that the special 3D effects are drawn on. The indices are looked up
// from the names once, at start; a name missing from the table is given its slot there first, so
// that the table reads like the project setting it stands for.
class Layers {
public:
    static constexpr std::string_view DEFAULT = "Default";
    static constexpr std::string_view UI = "UI";
    static constexpr std::string_view UI3D = "UI3D";
    static constexpr std::string_view BOMB = "Bomb";
    static constexpr std::string_view FLY_ITEM = "FlyItem";
    static constexpr std::string_view HOURGLASS = "Hourglass";
    static constexpr std::string_view HOURGLASS_BALL = "HourglassBall";

    static const int DEFAULT_INDEX;
    static const int UI_INDEX;
    static const int UI3D_INDEX;
    static const int BOMB_INDEX;
    static const int FLY_ITEM_INDEX;
    static const int HOURGLASS_INDEX;
    static const int HOURGLASS_BALL_INDEX;

    // Sets the layer of `object` and of every object below it, inactive ones included.
    static void SetLayerOnAll(SceneObject* object, int layer);

    // The index of a game layer by name, naming its slot in the shared table when it has none
    // yet; -1 for a name that is not one of the game's layers and not in the table.
    static int IndexOf(std::string_view name);
};

}  // namespace ui

}  // namespace tidora
