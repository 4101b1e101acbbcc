#pragma once

#include <functional>
#include <string_view>

#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// Tells `report` about the game's menu, checked after every frame's update: "menu-shown" once it
// has come in, with the texts on its play control (one a line: "Play", "Level 2"); "menu-play"
// then with that control's centre in screen pixels ("x y", y up) whenever it moves; and
// "menu-closed" once the menu has gone. After a level, "result-next" tells the centre of the
// control that leaves the result screen the plain way (a lose panel's skip, the coins' "no
// thanks", "next") whenever one is ready or it moves. A host that cannot see into the scenes (a browser page
// and its test) learns from it where to tap and which level the player is on.
Disposable WatchMenu(Application& application,
                     std::function<void(std::string_view, std::string_view)> report);

}  // namespace tidora
