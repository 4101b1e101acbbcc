#pragma once

#include <string>

namespace tidora {

// The guard against overlapping rewarded-video requests.
class IAdsStateChecker {
public:
    virtual ~IAdsStateChecker() = default;

    virtual void SetIsUnderShowing(bool value) = 0;
    // Whether a rewarded video may be requested now for `placement`.
    virtual bool IsAdsAvailable(const std::string& placement) = 0;
    // A rewarded request has ended (by any outcome): clears the guard and notes the time.
    virtual void RewardVideoCallback() = 0;
};

}  // namespace tidora
