#include "services/ads/AdsStateChecker.h"

#include "platform/container/DependencyContainer.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

void AdsStateChecker::Inject(DependencyContainer& container) {
    m_ads = container.Resolve<IAds>();
    m_loop = container.TryResolve<FrameLoop>();
}

AdsStateChecker::CantShowReason AdsStateChecker::GetCantShow() const {
    if (m_isUnderShowing) {
        return CantShowReason::UnderShowing;
    }
    const std::shared_ptr<IAds> ads = m_ads.lock();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        return CantShowReason::NotAvailable;
    }
    if (TimeSinceStartup() <= m_lastShowingTime + REPEAT_GUARD_SECONDS) {
        return CantShowReason::Timer;
    }
    return CantShowReason::None;
}

bool AdsStateChecker::IsAdsAvailable(const std::string& /*placement*/) {
    switch (GetCantShow()) {
        case CantShowReason::None:
            return true;
        case CantShowReason::NotAvailable:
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
