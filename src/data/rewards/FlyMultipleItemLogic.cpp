/*
 * Flies an amount to a target as several sprites. StartFlyItem splits the amount with Shares,
 * rents a pool sprite for each share and builds one coin sequence per sprite, all inserted into a
 * parent flight that m_flights holds. A coin reports its share through the step callback on
 * arrival, and its kill callback returns the sprite to the pool. The parent's completion reports
 * the end of the whole flight, while Stop kills the flights still held.
 */
#include "data/rewards/FlyMultipleItemLogic.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/ComponentPool.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

// Halves away from zero, as the counter's shares are written.
double RoundToCents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// A direction drawn evenly over the unit sphere.
Vector3 RandomOnUnitSphere(Random& random) {
    // Slices of equal height have equal area on a sphere, so an even z and an even angle spread
    // evenly; two even angles would crowd the poles.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * 3.14159265358979f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace

std::vector<double> FlyMultipleItemLogic::Shares(double amount, int maxItemsCount) {
    // NaN and huge amounts must not reach the integer conversion.
    const double whole = std::isfinite(amount) ? std::trunc(amount) : 1.0;
    const int most = std::max(1, maxItemsCount);
    // Clamped as a double before the cast. With a maximum of 10, an amount of 3.7 gives 3 sprites,
    // 250 gives 10, and 0.5 or a negative amount gives 1.
    const int count = static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(most)));
    const double share = RoundToCents(amount / count);
    std::vector<double> shares(static_cast<size_t>(count), share);
    // The rounding difference may have either sign: 100 over 3 gives 33.33, 33.33, 33.34, and 20
    // over 3 gives 6.67, 6.67, 6.66.
    shares.back() = share + (amount - share * count);
    return shares;
}

void FlyMultipleItemLogic::StartFlyItem(const FlyItemData& data, StepCompleted onStepCompleted,
                                        Completed onCompleted) {
    std::erase_if(m_flights, [](const Sequence& flight) { return !flight.IsActive(); });
    TransformPool* pool = data.m_pool;
    if (pool == nullptr) {
        Log::Warning("A flight without a sprite pool: the amount arrives at once");
        // Both callbacks run before StartFlyItem returns on this path, with the whole amount as a
        // single step.
        if (onStepCompleted) {
            onStepCompleted(data.m_itemsCount);
        }
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    Engine& engine = pool->GetEngine();
    TweenManager& tweens = engine.Tweens();
    Random& random = engine.GetRandom();
    // Shared because every coin's closure calls the same callback, long after this function has
    // returned.
    const auto step = std::make_shared<StepCompleted>(std::move(onStepCompleted));

    Sequence flight = tweens::NewSequence(tweens);
    double leaveAfter = 0;
    for (const double share : Shares(data.m_itemsCount, m_maxItemsCount)) {
        SceneObject* sprite = pool->CreateInstance();
        UiRect* rect = sprite ? sprite->GetComponent<UiRect>() : nullptr;
        if (rect == nullptr) {
            Log::Error("A coin sprite without a UI rectangle: its share arrives at once");
            if (sprite != nullptr) {
                pool->ReturnInstance(sprite);
            }
            flight.InsertCallback(0, [step, share] {
                if (*step) {
                    (*step)(share);
                }
            });
            continue;
        }
        const Vector2 start{data.m_startPosition.x, data.m_startPosition.y};
        rect->SetAnchoredPosition(start);

        const Vector3 direction = RandomOnUnitSphere(random);
        // Dropping z projects the sphere onto the plane, so the burst stays within an ellipse
        // around the start: a radius of 200 and a direction.x of 0.5 move it 100 along x.
        const Vector2 burst{start.x + m_explosionRadius.x * direction.x,
                            start.y + m_explosionRadius.y * direction.y};
        // Accumulates across the loop, which is what staggers the departures: with the default
        // intervals the third coin waits 0.15 to 0.24 seconds after its burst.
        leaveAfter += random.Range(m_minFlyInterval, m_maxFlyInterval);
        const Vector2 target{data.m_targetPosition.x, data.m_targetPosition.y};
        auto getter = [rect] { return rect->AnchoredPosition(); };
        auto setter = [rect](Vector2 position) { rect->SetAnchoredPosition(position); };

        Sequence coin = tweens::NewSequence(tweens);
        coin.AppendInterval(BURST_DELAY)
            .Append(tweens::To<Vector2>(tweens, getter, setter, burst, m_waitTime)
                        .SetEase(Ease::OutCirc)
                        .BindTo(*rect))
            .AppendInterval(static_cast<float>(leaveAfter))
            .Append(tweens::To<Vector2>(tweens, getter, setter, target, m_flyTime)
                        .SetEase(m_animType)
                        .BindTo(*rect))
            .AppendCallback([step, share] {
                if (*step) {
                    (*step)(share);
                }
            });
        // Ended, stopped or its sprite gone: the sprite goes back (a destroyed one is skipped).
        ObjectRef<TransformPool> owner(pool);
        ObjectRef<SceneObject> rented(sprite);
        coin.OnKill([owner, rented] {
            if (TransformPool* back = owner.Get(); back && rented.Get()) {
                back->ReturnInstance(rented.Get());
            }
        });
        // Coins run side by side from time zero, so they burst together and the flight lasts until
        // the last one arrives.
        flight.Insert(0, coin);
    }
    flight.SetTarget(this);
    if (onCompleted) {
        flight.OnComplete(std::move(onCompleted));
    }
    m_flights.push_back(flight);
}

void FlyMultipleItemLogic::Stop() {
    // The list is emptied before the first kill, so a callback that starts or stops flights cannot
    // disturb this loop.
    std::vector<Sequence> flights = std::move(m_flights);
    m_flights.clear();
    for (Sequence& flight : flights) {
        flight.Kill();
    }
}

}  // namespace tidora
