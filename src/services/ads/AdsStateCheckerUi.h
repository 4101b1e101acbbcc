#pragma once

#include "services/ads/AdsStateChecker.h"

namespace tidora {

// The rewarded-request guard of the running game: a request refused because no video is loaded
// also tells the player, with a short notification.
class AdsStateCheckerUi : public AdsStateChecker {
public:
    // The notification's text, and what it says where that key has no translation.
    static constexpr const char* NOT_AVAILABLE_KEY = "error_try_again_notification";
    static constexpr const char* NOT_AVAILABLE_FALLBACK = "Error, try again";

    // Keeps the container that owns this checker: the UI manager and the texts are looked up
    // when the notification is due, so that the checker can be made before the UI exists.
    void Inject(DependencyContainer& container) override;

protected:
    void ShowErrorNotAvailable() override;

private:
    DependencyContainer* m_container = nullptr;
};

}  // namespace tidora
