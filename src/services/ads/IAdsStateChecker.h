#pragma once

#include <functional>
#include <memory>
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

// `callback` (when there is one) and then the end of the request for `checker`'s guard: what each
// ending of a rewarded video runs.
inline std::function<void()> EndingRewardedRequest(std::shared_ptr<IAdsStateChecker> checker,
                                                   std::function<void()> callback) {
    return [checker = std::move(checker), callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        checker->RewardVideoCallback();
    };
}

}  // namespace tidora
