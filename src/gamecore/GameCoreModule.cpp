/*
 * Lends the scene's level loader to the module's container, picks up the services the game core
 * needs and feeds the player's progress into analytics. OnInjected stores what the container
 * offers; OnInit, ShowResult and the parameter methods read those fields, so injection has to come
 * before them. Each resolved service may be absent and is tested for null before use. The
 * sub-level id is worked out from the player record and the level list in a static method that
 * needs no module.
 */
#include "gamecore/GameCoreModule.h"

#include <algorithm>

#include "core/modules/ModuleTypes.h"
#include "data/StorageKeys.h"
#include "data/user/User.h"
#include "gamecore/GameCoreInstaller.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/GameCoreConfigTypes.h"
#include "gamecore/levels/LevelTypes.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/menu/MenuTypes.h"
#include "gamecore/placeholder/PlaceholderTypes.h"
#include "gamecore/result/ResultTypes.h"
#include "gamecore/states/GameStateTypes.h"
#include "platform/log/Log.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void GameCoreModule::OnBindingInherited(DependencyContainer& container) {
    BindInherited<GameCoreModule>(container);
    if (LevelLoader* loader = m_levelLoader.Get()) {
        // shared_from_this joins the ownership the loader already has, so the binding refers to
        // the same object without a second owner count; the loader must already be held by a
        // shared_ptr.
        auto shared = std::static_pointer_cast<LevelLoader>(loader->shared_from_this());
        container.Bind<LevelLoader>().FromInstance(shared);
        container.QueueForInject(shared);
    } else {
        Log::Error("The game core module has no level loader; levels cannot be shown");
    }
}

void GameCoreModule::OnInjected(DependencyContainer& container) {
    Module::OnInjected(container);
    // Only the address is kept, so the container has to outlive its use in ShowResult.
    m_moduleContainer = &container;
    m_loadingState = container.TryResolve<ILoadingState>();
    m_resultScreen = container.TryResolve<IResultScreenController>();
    m_levelExit = container.TryResolve<ILevelExit>();
    m_config = container.TryResolve<GameCoreConfig>();
    m_user = container.TryResolve<User>();
    m_analytics = container.TryResolve<IAnalytics>();
}

void GameCoreModule::OnInit() {
    Module::OnInit();
    if (m_analytics) {
        // The filler stays in the analytics list after this call, so it holds the module weakly;
        // once the module is gone, the parameters pass through unchanged.
        std::weak_ptr<GameCoreModule> weak = std::static_pointer_cast<GameCoreModule>(shared_from_this());
        m_analytics->ParametersFiller().push_back([weak](AnalyticsParameters parameters) {
            const std::shared_ptr<GameCoreModule> module = weak.lock();
            return module ? module->DefaultParameters(std::move(parameters)) : parameters;
        });
    }
}

bool GameCoreModule::NeedWaitLoadingScreen() const {
    // Without a loading state there is nothing to wait for, and the loading screen is not held.
    return m_loadingState && !m_loadingState->IsComplete();
}

void GameCoreModule::ShowResult(const std::shared_ptr<SessionArgs>& args) {
    if (m_resultScreen && m_moduleContainer) {
        m_resultScreen->ShowResult(args, *m_moduleContainer);
        return;
    }
    // Without a result screen the level's end would wait for ever: go back to the menu.
    Log::Warning("No result screen is installed; the game goes back to the menu");
    if (m_levelExit) {
        m_levelExit->OnReturnToMenu();
    }
}

AnalyticsParameters GameCoreModule::DefaultParameters(AnalyticsParameters parameters) const {
    // Without a user the three parameters are still set, to 0, an empty string and 0.0.
    const int levelNumber = m_user ? m_user->Data()->CurrentLevelNumber : 0;
    parameters.Set("level_number", int64_t{levelNumber});
    parameters.Set("sublevel_id", GetSublevelId());
    parameters.Set("coins", m_user ? m_user->CoinsCount() : 0.0);
    return parameters;
}

std::string GameCoreModule::GetSublevelId() const {
    if (!m_user || !m_config || !m_config->m_levelsConfig) {
        return {};
    }
    return SublevelIdOf(*m_user->Data(), *m_config->m_levelsConfig);
}

std::string GameCoreModule::SublevelIdOf(const UserModel& user, LevelsConfig& levels) {
    // Level numbers count from 1 and the list from 0. A number past the list's end still yields a
    // record by repetition, while number 0 gives index -1, a null record and so an empty id.
    const LevelRecord* record = levels.GetLevelConfig(user.CurrentLevelNumber - 1);
    if (record == nullptr || record->SubLevels.empty()) {
        return {};
    }
    const int count = static_cast<int>(record->SubLevels.size());
    // Once a level is complete its index has moved on: the level's last sub-level was played.
    const bool playing = user.CurrentLevelNumber == user.CurrentLevelIndex.Value() + 1;
    // With three sub-levels and level number 5, level index 4 and sub-level 1 give the second id;
    // once the level index is 5, the result is position 2, the last. The clamp keeps a stored
    // sub-level that does not fit the list inside it.
    const int index = playing ? user.CurrentSubLevel.Value() : count - 1;
    return record->SubLevels[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

void RegisterGameCoreTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models,
                           StateBehaviourTypes& behaviours) {
    constexpr const char* ASSEMBLY = "Orvel.GameCore";
    registry.Register<GameCoreModule>("Orvel.GameCore.Main.GameCoreModule", ASSEMBLY);
    components.Add<GameCoreModule>(registry)
        .Reference("_camera", &Module::m_camera)
        .Reference("_environment", &Module::m_environment)
        .Reference("m_levelLoader", &GameCoreModule::m_levelLoader);
    registry.Register<GameCoreData>("Orvel.GameCore.Main.Data", ASSEMBLY);
    registry.Register<GameCoreDataModel>(StorageKeys::GAME_CORE_DATA, ASSEMBLY);
    models.Add<GameCoreDataModel>();
    registry.Register<GameCoreInstaller>("Orvel.GameCore.Main.GameCoreInstaller", ASSEMBLY)
        .Base<ScriptableModuleInstaller>();
    RegisterLevelLoadingTypes(registry, components);
    RegisterPlaceholderTypes(registry, components);
    RegisterLevelTypes(registry);
    RegisterGameCoreConfigTypes(registry);
    RegisterMenuTypes(registry, components);
    RegisterResultTypes(registry, components, models);
    RegisterGameStateTypes(behaviours);
}

}  // namespace tidora
