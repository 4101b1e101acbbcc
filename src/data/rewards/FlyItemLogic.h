#pragma once

#include <functional>

#include "data/rewards/FlyItemData.h"
#include "platform/tween/Ease.h"

namespace tidora {

class TypeRegistry;

// How gained items fly into the UI: a record authored inline on the panel that flies them.
class FlyItemLogic {
public:
    using StepCompleted = std::function<void(double amount)>;
    using Completed = std::function<void()>;

    static void RegisterType(TypeRegistry& registry);

    virtual ~FlyItemLogic() = default;

    // Starts the flight of `data`; `onStepCompleted` gets each arriving part of the amount,
    // `onCompleted` runs once everything has arrived. Neither runs after Stop().
    virtual void StartFlyItem(const FlyItemData& data, StepCompleted onStepCompleted,
                              Completed onCompleted) = 0;
    // Ends every flight of this logic at once.
    virtual void Stop() {}

    float m_flyTime = 1.1f;
    Ease m_animType = Ease::OutSine;
};

}  // namespace tidora
