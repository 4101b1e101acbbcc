#pragma once

#include <functional>
#include <utility>

#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

// Announces a coin gain before it reaches the balance: the coins panel matches the next rise of
// User.CoinsCount to it and flies the coins from `Tag`. Fire it on the signal bus first, then add
// the coins; `Callback` runs once, when the flight has ended (or the gain was settled without one).
struct CoinsAwaiter {
    CoinsAwaiter() = default;
    CoinsAwaiter(double preparedCoins, SceneObject* tag, std::function<void()> callback)
        : PreparedCoins(preparedCoins), Tag(tag), Callback(std::move(callback)) {}

    double PreparedCoins = 0;
    // Where the coins leave from; a destroyed tag makes them leave from the counter.
    ObjectRef<SceneObject> Tag;
    std::function<void()> Callback;
};

}  // namespace tidora
