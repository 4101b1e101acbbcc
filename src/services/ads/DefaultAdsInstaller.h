#pragma once

#include "platform/container/DependencyContainer.h"

namespace tidora {

// The ads and analytics bindings in force until the feature installers replace them: the ads
// simulator with a default simulation config, the rewarded-request guard, the local analytics log,
// and the ads-started signal. The signal bus must already be bound.
void InstallDefaultAdsAndAnalytics(DependencyContainer& container);

}  // namespace tidora
