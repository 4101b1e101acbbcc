#pragma once

#include <memory>
#include <string>

#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"
#include "services/analytics/AnalyticsParameters.h"

namespace tidora {

class Animator;
class DependencyContainer;
class GameCoreAnalyticsConfig;
class GameCoreConfig;
class IAnalytics;
class GameCoreDataModel;
class IGameState;
class IGameStateListener;
class ILevelExit;
class ILevelResult;
class IStateComplete;
class LevelLoader;
class StateManagerProxy;
class User;

// One node of the game's state graph: a state behaviour of the game-core module's animator,
// made and injected from the module's container. On entry it subscribes its handlers to the
// proxy's events and tells the proxy; on exit the reverse. Triggers it fires take effect after
// the entry (or handler) that fired them has finished.
class BaseGameState : public AnimatorStateBehaviour {
public:
    virtual void Inject(DependencyContainer& container);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) final;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) final;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) final;

    bool IsOnState() const { return m_isOnState; }
    bool IsInit() const { return m_isInit; }
    // The class name ("CustomMenuState"), as reports and logs show the state.
    std::string StateName() const;

protected:
    // On the first entry only.
    virtual void OnInit(Animator& graph);
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMenu() {}

    // ---- the graph
    void FireTrigger(const char* trigger);
    int GetParameter(const char* name) const;
    void SetParameter(const char* name, int value);
    Animator* Graph() const { return m_graph.Get(); }
    // Expires with the state; callbacks that may outlive it check it first.
    std::weak_ptr<void> Lifetime() const { return m_lifetime; }

    // The sub-level to play for the player's current level index; empty when the level list has
    // none (no level has that id, so the loader logs it and the game goes on).
    std::string TargetLevelId() const;
    // Sends a game event to the default services, with the default parameters.
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters = {});

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IGameState> m_gameState;
    std::shared_ptr<GameCoreConfig> m_gameConfig;
    std::shared_ptr<GameCoreDataModel> m_gameCoreDataModel;
    std::shared_ptr<LevelLoader> m_levelLoader;
    std::shared_ptr<User> m_user;
    std::shared_ptr<IGameStateListener> m_gameStateListener;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<GameCoreAnalyticsConfig> m_analyticsConfig;

private:
    std::shared_ptr<StateManagerProxy> m_proxy;
    ObjectRef<Animator> m_graph;
    DisposableGroup m_handlers;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    bool m_isOnState = false;
    bool m_isInit = false;
};

}  // namespace tidora
