#pragma once

namespace tidora {

// The lifecycle stage a module or a panel is in; subscriptions made in a stage are kept under it
// and end together when the stage ends.
enum class SubscriptionStage {
    None = 0,
    Inactive = 1,
    Show = 2,
};

}  // namespace tidora
