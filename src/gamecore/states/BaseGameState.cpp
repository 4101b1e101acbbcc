/*
 * Connects a node of the state graph to the game: Inject collects the shared services, and the
 * animator's enter, update and exit calls become the hooks that derived states override. Entry
 * subscribes to four proxy events and exit disposes of those subscriptions, so a state reacts to
 * them only while it is entered. The trigger and parameter helpers work on the animator remembered
 * at the first entry and have nothing to act on before that. Missing services do not stop Inject,
 * so users of these pointers have to test them.
 */
#include "gamecore/states/BaseGameState.h"

#include "core/commands/TypeName.h"
#include "data/user/User.h"
#include "data/user/UserExtension.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/animation/Animator.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void BaseGameState::Inject(DependencyContainer& container) {
    m_proxy = container.TryResolve<StateManagerProxy>();
    if (!m_proxy) {
        Log::ErrorFormat("The game state {0} found no state manager proxy", StateName());
    }
    // One object behind five interfaces: each pointer shares ownership of the proxy, and all are
    // null when it was not found.
    m_levelExit = m_proxy;
    m_stateComplete = m_proxy;
    m_levelResult = m_proxy;
    m_gameState = m_proxy;
    m_gameStateListener = m_proxy;
    m_gameConfig = container.TryResolve<GameCoreConfig>();
    m_gameCoreDataModel = container.TryResolve<GameCoreDataModel>();
    m_levelLoader = container.TryResolve<LevelLoader>();
    m_user = container.TryResolve<User>();
    m_analytics = container.TryResolve<IAnalytics>();
    m_analyticsConfig = container.TryResolve<GameCoreAnalyticsConfig>();
    // LevelCompleteState and LevelFailState read the switches without a null test, so a default
    // configuration must stand in when none is bound.
    if (!m_analyticsConfig) {
        m_analyticsConfig = std::make_shared<GameCoreAnalyticsConfig>();  // every event on
    }
    if (!m_gameConfig || !m_gameCoreDataModel || !m_levelLoader || !m_user) {
        Log::ErrorFormat(
            "The game state {0} lacks the game configuration, the game core data, the level "
            "loader or the user",
            StateName());
    }
}

std::string BaseGameState::StateName() const {
    return ReadableTypeName(typeid(*this));
}

void BaseGameState::OnInit(Animator& graph) {
    // An override has to call this, or FireTrigger and the parameter helpers find no graph.
    m_graph = ObjectRef<Animator>(&graph);
}

void BaseGameState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // The flag goes up before the hook, so IsInit() is already true inside OnInit.
    if (!m_isInit) {
        m_isInit = true;
        OnInit(animator);
    }
    // Subscribed before OnEnter, so an event raised during OnEnter already reaches this state. The
    // lambdas hold a bare this, which is why the group is disposed on exit.
    if (m_proxy) {
        m_handlers += m_proxy->OnStateCompleteEvent.Subscribe([this] { OnStateComplete(); });
        m_handlers += m_proxy->OnLevelCompleteEvent.Subscribe([this] { OnLevelComplete(); });
        m_handlers += m_proxy->OnLevelRestartEvent.Subscribe([this] { OnLevelRestart(); });
        m_handlers += m_proxy->OnReturnToMenuEvent.Subscribe([this] { OnReturnToMenu(); });
    }
    m_isOnState = true;
    // While OnEnter runs, the listener has not yet been told of this state.
    OnEnter();
    if (m_gameStateListener) {
        m_gameStateListener->OnStateEnter(*this);
    }
}

void BaseGameState::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    OnUpdate();
}

void BaseGameState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    // The listener is told first, while IsOnState() is still true; the subscriptions last until
    // OnExit has returned.
    if (m_gameStateListener) {
        m_gameStateListener->OnStateExit(*this);
    }
    OnExit();
    m_isOnState = false;
    m_handlers.Dispose();
}

void BaseGameState::FireTrigger(const char* trigger) {
    if (Animator* graph = m_graph.Get()) {
        graph->SetTrigger(trigger);
    } else {
        Log::ErrorFormat("The game state {0} fired '{1}' without a state graph", StateName(), trigger);
    }
}

int BaseGameState::GetParameter(const char* name) const {
    const Animator* graph = m_graph.Get();
    // A missing graph answers 0, just like a parameter that stands at 0, so callers cannot tell
    // the two apart.
    return graph ? graph->GetInteger(name) : 0;
}

void BaseGameState::SetParameter(const char* name, int value) {
    if (Animator* graph = m_graph.Get()) {
        graph->SetInteger(name, value);
    }
}

// The index is read at the call, so once LevelCompleteState has raised it this already names a
// sub-level of the next level.
std::string BaseGameState::TargetLevelId() const {
    if (!m_user || !m_gameConfig || !m_gameConfig->m_levelsConfig) {
        return {};
    }
    const LevelRecord* record =
        m_gameConfig->m_levelsConfig->GetLevelConfig(m_user->Data()->CurrentLevelIndex.Value());
    return record ? UserExtension::GetTargetLevelId(*m_user, record->SubLevels) : std::string();
}

void BaseGameState::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (m_analytics) {
        m_analytics->CustomEvent(name, parameters, AnalyticsType::Default, true);
    }
}

}  // namespace tidora
