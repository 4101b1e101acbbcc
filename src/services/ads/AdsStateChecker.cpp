/*
 * Decides whether a rewarded request may start, from a showing flag, the ads service's answer and
 * the game time of the last ending. A requester calls IsAdsAvailable, then
 * SetIsUnderShowing(true), and RewardVideoCallback once the request is over. That last call both
 * lowers the flag and starts the repeat guard, so without it later requests stay refused.
 */
#include "services/ads/AdsStateChecker.h"

#include "platform/container/DependencyContainer.h"
#include "platform/time/FrameLoop.h"
#include "services/ads/AbstractAdManager.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void AdsStateChecker::Inject(DependencyContainer& container) {
    m_ads = container.Resolve<IAds>();
    m_loop = container.TryResolve<FrameLoop>();
}

// The order picks the reason: during a showing the answer is UnderShowing even if nothing is
// loaded, so IsAdsAvailable then sends no failure event and shows no message.
AdsStateChecker::CantShowReason AdsStateChecker::GetCantShow() const {
    if (m_isUnderShowing) {
        return CantShowReason::UnderShowing;
    }
    const std::shared_ptr<IAds> ads = m_ads.lock();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        return CantShowReason::NotAvailable;
    }
    // The bound is inclusive: after an ending at 10.0 s, a request at 10.5 s is still refused.
    // Before the first ending it is -1 + 0.5 = -0.5, so a request at time 0 passes.
    if (TimeSinceStartup() <= m_lastShowingTime + REPEAT_GUARD_SECONDS) {
        return CantShowReason::Timer;
    }
    return CantShowReason::None;
}

bool AdsStateChecker::IsAdsAvailable(const std::string& placement) {
    switch (GetCantShow()) {
        case CantShowReason::None:
            return true;
        case CantShowReason::NotAvailable:
            // A real network's manager reports the refusal; the simulator sends no analytics.
            if (auto manager = std::dynamic_pointer_cast<AbstractAdManager>(m_ads.lock())) {
                manager->OnAdFailedEvent(AnalyticsEventNames::AD_REWARDED_FAIL, REWARDED_NOT_READY,
                                         placement);
            }
            ShowErrorNotAvailable();
            return false;
        case CantShowReason::UnderShowing:
        case CantShowReason::Timer:
            return false;
    }
    return false;
}

void AdsStateChecker::RewardVideoCallback() {
    m_isUnderShowing = false;
    m_lastShowingTime = TimeSinceStartup();
}

float AdsStateChecker::TimeSinceStartup() const {
    // Game time, so that the guard behaves the same on every run under the fixed step.
    return m_loop != nullptr ? static_cast<float>(m_loop->Time()) : 0.0f;
}

}  // namespace tidora
