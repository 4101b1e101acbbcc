#include "services/ads/DefaultAdsInstaller.h"

#include <memory>

#include "platform/container/SignalBus.h"
#include "services/ads/AdsInitedSignal.h"
#include "services/ads/AdsStateChecker.h"
#include "services/ads/IAds.h"
#include "services/ads/IAdsStateChecker.h"
#include "services/ads/OrvelAdsSimulationConfig.h"
#include "services/ads/OrvelAdsSimulator.h"
#include "services/analytics/AnalyticsEventLog.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void InstallDefaultAdsAndAnalytics(DependencyContainer& container) {
    // No authored asset is loaded here, so the config's own defaults are in force.
    container.Bind<OrvelAdsSimulationConfig>()
        .FromInstance(std::make_shared<OrvelAdsSimulationConfig>())
        .AsCached();
    container.Bind<IAds>().To<OrvelAdsSimulator>().AsCached();
    container.Bind<IAdsStateChecker>().To<AdsStateChecker>().AsSingle();
    // Until a dispatcher to the outside services is registered, events go to the local log.
    container.Bind<IAnalytics>().To<AnalyticsEventLog>().AsSingle();
    container.DeclareSignal<AdsInitedSignal>(SignalSubscribers::Optional);
}

}  // namespace tidora
