/*
 * Plays a rewarded request as a timed sequence on the frame loop. TryShowRewardedVideo vets the
 * request, raises the checker's guard and builds both endings; RunSimulation raises the opening
 * events and starts the timer; EndSimulation plays the chosen ending. Two flags span a request:
 * the checker's, cleared inside the ending, and m_isRewardShowing, cleared after it.
 */
#include "services/ads/OrvelAdsSimulator.h"

#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"
#include "services/ads/AdsPlacements.h"

namespace tidora {

using AdsRewardCase = OrvelAdsSimulationConfig::AdsRewardCase;

// Leaves m_adsStateChecker null, so every request before Inject is refused through `onError`.
OrvelAdsSimulator::OrvelAdsSimulator(DependencyContainer& container)
    : m_simulationConfig(container.Resolve<OrvelAdsSimulationConfig>()),
      m_loop(container.Resolve<FrameLoop>()) {}

OrvelAdsSimulator::OrvelAdsSimulator(std::shared_ptr<OrvelAdsSimulationConfig> simulationConfig,
                                     std::shared_ptr<IAdsStateChecker> adsStateChecker,
                                     std::shared_ptr<FrameLoop> loop)
    : m_simulationConfig(std::move(simulationConfig)),
      m_adsStateChecker(std::move(adsStateChecker)),
      m_loop(std::move(loop)) {}

void OrvelAdsSimulator::Inject(DependencyContainer& container) {
    m_adsStateChecker = container.Resolve<IAdsStateChecker>();
}

bool OrvelAdsSimulator::IsRewardedVideoAvailable() const {
    return m_simulationConfig && m_simulationConfig->RewardCase() != AdsRewardCase::NoInternet;
}

void OrvelAdsSimulator::TryShowRewardedVideo(std::function<void()> onClosed,
                                             std::function<void()> onFinishedSuccess,
                                             std::function<void(const std::string&)> onError,
                                             const std::string& placement) {
    // The state checker is asked first: it may tell the player that nothing can be shown.
    const bool accepted = m_adsStateChecker && m_simulationConfig &&
                          m_adsStateChecker->IsAdsAvailable(placement) && !m_isRewardShowing &&
                          m_simulationConfig->RewardCase() != AdsRewardCase::None;
    // NoInternet is refused by the checker, which asks IsRewardedVideoAvailable; None counts as
    // available there and is refused by the last condition instead. Both give the caller "-1".
    if (!accepted) {
        if (!m_adsStateChecker || !m_simulationConfig) {
            Log::Error(
                "OrvelAdsSimulator: no simulation config or ads state checker; rewarded request refused");
        }
        if (onError) {
            onError(AdsErrorCodes::NOTHING_SHOWN);
        }
        return;
    }

    m_adsStateChecker->SetIsUnderShowing(true);

    // Each ending also clears the checker's guard, as a real network's outcomes do.
    std::shared_ptr<IAdsStateChecker> checker = m_adsStateChecker;
    auto closed = EndingRewardedRequest(checker, std::move(onClosed));
    auto success = EndingRewardedRequest(checker, std::move(onFinishedSuccess));

    // `success` runs the caller's callback before it clears the guard, so a request made from that
    // callback, or from a listener of the closed event, is refused as UnderShowing.
    RewardWatchedCallback = [this, success] {
        m_eventRewardedVideoAdClosed.Raise();
        success();
    };
    // Here the callback precedes the events, and closed precedes canceled, as IAds promises. The
    // guard's flag is already down when they are raised, but the repeat guard and
    // m_isRewardShowing still refuse a listener's new request.
    RewardClosedCallback = [this, closed] {
        closed();
        m_eventRewardedVideoAdClosed.Raise();
        m_eventRewardedVideoAdCanceled.Raise();
    };

    // The outcome is fixed when the request starts: changing the reward case during the delay
    // affects only later requests.
    RunSimulation(m_simulationConfig->RewardCase() == AdsRewardCase::CloseReward ? RewardClosedCallback
                                                                                 : RewardWatchedCallback);
}

void OrvelAdsSimulator::RunSimulation(std::function<void()> ending) {
    m_eventRewardedVideoAvailabilityChanged.Raise(true);
    m_eventRewardedVideoAdRequested.Raise();
    m_eventRewardedVideoAdStarted.Raise();

    m_isRewardShowing = true;
    // Must be set before the loop check, because EndSimulation takes the ending from this field on
    // both paths.
    m_pendingEnding = std::move(ending);
    if (!m_loop) {
        Log::Error("The ads simulator has no frame loop; the rewarded video ends at once");
        EndSimulation();
        return;
    }
    // With the default 0.3 s delay, a video started at 10.0 s ends at about 10.3 s, and the
    // checker refuses new ones through about 10.8 s. The handle is kept because the lambda
    // captures `this` and must not outlive the simulator.
    m_endTimer = m_loop->After(m_simulationConfig->DelayToEndAds(), [this] { EndSimulation(); });
}

void OrvelAdsSimulator::EndSimulation() {
    // Taken out first so that the ending runs once even if a listener asks for another video.
    std::function<void()> ending = std::exchange(m_pendingEnding, nullptr);
    m_eventRewardedVideoAdRewarded.Raise();
    if (ending) {
        ending();
    }
    m_isRewardShowing = false;
}

}  // namespace tidora
