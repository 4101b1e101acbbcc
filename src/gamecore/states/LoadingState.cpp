#include "gamecore/states/LoadingState.h"

#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/GameState.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "services/ads/IAds.h"
#include "services/analytics/AnalyticsEventNames.h"

namespace tidora {

void LoadingState::Inject(DependencyContainer& container) {
    BaseGameState::Inject(container);
    m_ads = container.TryResolve<IAds>();
}

void LoadingState::OnEnter() {
    if (m_ads) {
        m_ads->ClearInterstitialTimer();
    }
    if (!m_gameConfig || !m_gameConfig->LevelPreLoads || !m_levelLoader) {
        FireTrigger(GameState::OnNext);
        return;
    }
    const std::string levelId = TargetLevelId();
    m_loading = true;
    // The loader calls back when the load has ended either way (it times out a load that never
    // ends), so a level that cannot be loaded never holds the game at the loading screen.
    m_levelLoader->Load(levelId, [this, alive = Lifetime(), levelId](LevelResourceLoader* loader) {
        if (alive.expired() || !m_loading) {
            return;
        }
        m_loading = false;
        if (loader == nullptr || !loader->IsLoaded()) {
            Log::ErrorFormat("The first level '{0}' could not be loaded; the game goes on to the menu",
                             levelId);
        }
        FireTrigger(GameState::OnNext);
    });
}

void LoadingState::OnExit() {
    m_loading = false;
    m_isComplete = true;
    if (m_gameConfig && m_gameConfig->m_debugToolsEnabled) {
        Log::Info("The debug tools are switched on");
    }
    if (m_analyticsConfig->SendEventCompleteLoad) {
        SendEvent(AnalyticsEventNames::GAME_COMPLETE_LOAD);
    }
}

}  // namespace tidora
