#pragma once

namespace tidora {

// How the ads simulator plays out every rewarded video. The defaults are in force unless a test
// or the debug page changes them.
class OrvelAdsSimulationConfig {
public:
    enum class AdsRewardCase { None = 0, RewardWatched = 1, CloseReward = 2, NoInternet = 3 };

    AdsRewardCase RewardCase() const { return m_rewardCase; }
    void SetRewardCase(AdsRewardCase rewardCase) { m_rewardCase = rewardCase; }
    // How long a simulated video "plays", in seconds.
    float DelayToEndAds() const { return m_delayToEndAds; }

private:
    AdsRewardCase m_rewardCase = AdsRewardCase::RewardWatched;
    float m_delayToEndAds = 0.3f;
};

}  // namespace tidora
