#pragma once

#include <memory>
#include <string>

#include "core/modules/IModuleLoadingWaiter.h"
#include "core/modules/Module.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/InterfaceList.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/ObjectRef.h"
#include "platform/types/TypeRegistry.h"
#include "services/analytics/AnalyticsParameters.h"

namespace tidora {

class AutoBindDataModels;
class GameCoreConfig;
class IAnalytics;
class LevelLoader;
class LevelsConfig;
class UserModel;
class StateBehaviourTypes;
class User;

// The game core module: the main module, shown when start-up ends. Its scene holds the state
// graph (an animator whose states are the game states) and the level loader, which it lends to
// the states through its container. It holds the start-up loading screen until the first level
// is loaded, shows the result screen for the level-end states, and adds the game's default
// parameters to every analytics event that asks for them.
class GameCoreModule : public Module, public IGameCore, public IModuleLoadingWaiter {
public:
    using Interfaces = InterfaceList<IGameCore, IModuleLoadingWaiter>;

    void ShowResult(const std::shared_ptr<SessionArgs>& args) override;
    // True while the loading state has not completed.
    bool NeedWaitLoadingScreen() const override;

    // "level_number", "sublevel_id" and "coins", added to `parameters`.
    AnalyticsParameters DefaultParameters(AnalyticsParameters parameters) const;
    // The sub-level being played, or, once its level is complete, that level's last sub-level.
    std::string GetSublevelId() const;
    // The same for a given player record and level list.
    static std::string SublevelIdOf(const UserModel& user, LevelsConfig& levels);

    // Set in content: {"$ref": ...} to the scene's level loader.
    ObjectRef<LevelLoader> m_levelLoader;

protected:
    void OnBindingInherited(DependencyContainer& container) override;
    void OnInjected(DependencyContainer& container) override;
    void OnInit() override;

private:
    DependencyContainer* m_moduleContainer = nullptr;
    std::shared_ptr<ILoadingState> m_loadingState;
    std::shared_ptr<IResultScreenController> m_resultScreen;
    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<GameCoreConfig> m_config;
    std::shared_ptr<User> m_user;
    std::shared_ptr<IAnalytics> m_analytics;
};

// Registers the game core's types and state behaviours and lists its data model among the
// auto-bound ones.
void RegisterGameCoreTypes(TypeRegistry& registry, ComponentTypes& components, AutoBindDataModels& models,
                           StateBehaviourTypes& behaviours);

}  // namespace tidora
