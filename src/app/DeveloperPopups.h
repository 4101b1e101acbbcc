#pragma once

#include <string_view>

#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// A developer function: once start-up has finished, shows one of the core popups ("confirm",
// "dialogue", "notification") with sample texts, to look at them in the running game.
Disposable ShowPopupAfterStartup(Application& application, std::string_view popup);

}  // namespace tidora
