#pragma once

#include <functional>
#include <string_view>

#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// Tells `report` about the confirm popup, checked after every frame's update: "popup-shown" once
// it shows, then "popup-button" with its button's centre in screen pixels ("x y", y up) whenever
// that moves, and "popup-closed" once it has gone. A host that cannot see into the scenes (a
// browser page and its test) learns from it where to tap.
Disposable WatchPopups(Application& application,
                       std::function<void(std::string_view, std::string_view)> report);

}  // namespace tidora
