#pragma once

#include <vector>

#include "data/rewards/FlyItemLogic.h"
#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"

namespace tidora {

// Up to m_maxItemsCount sprites burst out around the start, then leave one after another for the
// target, each carrying its share of the amount.
class FlyMultipleItemLogic : public FlyItemLogic {
public:
    static void RegisterType(TypeRegistry& registry);

    // Seconds before a sprite bursts out.
    static constexpr float BURST_DELAY = 0.03f;

    // The amount split over the sprites: as many as its whole part, 1 to `maxItemsCount`; each
    // carries the even share to two decimals and the last one the rest as well, so that the
    // shares add up to the amount.
    static std::vector<double> Shares(double amount, int maxItemsCount);

    void StartFlyItem(const FlyItemData& data, StepCompleted onStepCompleted, Completed onCompleted) override;
    void Stop() override;

    int m_maxItemsCount = 10;
    Vector2 m_explosionRadius{200, 200};
    float m_minFlyInterval = 0.05f;
    float m_maxFlyInterval = 0.08f;
    float m_waitTime = 0.4f;

private:
    // The flights started and not yet stopped; ended ones are dropped as new ones start.
    std::vector<Sequence> m_flights;
};

}  // namespace tidora
