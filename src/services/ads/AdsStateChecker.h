#pragma once

#include <memory>
#include <string>

#include "platform/container/DependencyContainer.h"
#include "services/ads/IAds.h"
#include "services/ads/IAdsStateChecker.h"

namespace tidora {

class FrameLoop;

// Refuses a rewarded request while another is showing, when no video is available, and for half
// a second after the last one ended (so that a double tap cannot start two).
class AdsStateChecker : public IAdsStateChecker {
public:
    enum class CantShowReason { None = 0, UnderShowing = 1, NotAvailable = 2, Timer = 3 };

    // How long after a rewarded request ended a new one is refused, in seconds.
    static constexpr float REPEAT_GUARD_SECONDS = 0.5f;
    // The "fail_reason" of a request refused because no video is loaded.
    static constexpr const char* REWARDED_NOT_READY = "RewardedVideo is not ready";

    AdsStateChecker() = default;
    explicit AdsStateChecker(std::weak_ptr<IAds> ads) : m_ads(std::move(ads)) {}
    ~AdsStateChecker() override = default;

    // The ads service and this checker refer to each other; the checker only observes it.
    virtual void Inject(DependencyContainer& container);

    void SetIsUnderShowing(bool value) override { m_isUnderShowing = value; }
    bool IsAdsAvailable(const std::string& placement) override;
    void RewardVideoCallback() override;

    bool IsUnderShowing() const { return m_isUnderShowing; }
    // Game time of the end of the last rewarded request; -1 before the first.
    float LastShowingTime() const { return m_lastShowingTime; }
    CantShowReason GetCantShow() const;

protected:
    // Tells the player that no video can be shown; the base tells nothing.
    virtual void ShowErrorNotAvailable() {}

    std::weak_ptr<IAds> m_ads;
    std::shared_ptr<FrameLoop> m_loop;  // the engine's, from the container; without one time reads 0

private:
    float TimeSinceStartup() const;

    bool m_isUnderShowing = false;
    float m_lastShowingTime = -1.0f;
};

}  // namespace tidora
