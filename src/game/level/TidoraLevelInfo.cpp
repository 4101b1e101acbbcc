/*
 * Plays a level as a row of modes, one after the other. Initialize collects the modes, initialises
 * them and waits for the sub-level start state; entering it shows the panel, counts an attempt,
 * sets the door ajar and shows the first mode. Each completion hides the mode and shows the next,
 * and the last one reports the level complete. Interstitial ads run beside this with a stored
 * continuation, and two methods send sub-level analytics. DeInitialize drops the subscriptions
 * before it de-initialises the modes.
 */
#include "game/level/TidoraLevelInfo.h"

#include <utility>

#include "core/commands/TypeName.h"
#include "core/ui/UIManager.h"
#include "data/gamedata/GameDataModel.h"
#include "game/level/BaseMode.h"
#include "game/level/GamePanel.h"
#include "game/level/RefrigeratorController.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "services/ads/IAds.h"
#include "services/analytics/AnalyticsEventNames.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void TidoraLevelInfo::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TidoraLevelInfo>("Tidora.Game.TidoraLevelInfo", "Tidora.Game").Base<LevelInfo>();
    components.Add<TidoraLevelInfo>(registry).Reference("m_modesParent", &TidoraLevelInfo::m_modesParent);
}

void TidoraLevelInfo::Inject(DependencyContainer& container) {
    // Missing services are tolerated: their uses test for null and skip that part.
    m_uIManager = container.TryResolve<UIManager>();
    m_ads = container.TryResolve<IAds>();
    m_analytics = container.TryResolve<IAnalytics>();
    m_gameDataModel = container.TryResolve<GameDataModel>();
    m_stateManagerProxy = container.TryResolve<StateManagerProxy>();
    m_levelResult = container.TryResolve<ILevelResult>();
    if (!m_stateManagerProxy) {
        Log::WarningFormat("Level {0} found no state manager proxy; it never starts playing", Name());
    }
}

void TidoraLevelInfo::Initialize(std::shared_ptr<LevelConfig> config) {
    LevelInfo::Initialize(std::move(config));
    // A second Initialize without a DeInitialize between must not leave the earlier state
    // subscription behind.
    StopWatchingStates();
    m_refrigeratorController =
        ObjectRef<RefrigeratorController>(Object().GetComponentInChildren<RefrigeratorController>(true));
    if (RefrigeratorController* fridge = m_refrigeratorController.Get()) {
        // The door as its flags start: closed, whatever pose the fridge was authored in.
        fridge->AnimationResetContainer();
    }
    m_currentModeIndex = 0;
    m_skipModesCount = 0;
    m_currentMode = {};
    m_levelModes.clear();
    for (IMode* mode : ModesParent()->GetComponentsInChildren<IMode>()) {
        // Every mode is a component: that is how it is found below the modes parent.
        m_levelModes.push_back({ObjectRef<Component>(dynamic_cast<Component*>(mode)), mode});
    }
    // Set before the modes are initialised, so a teardown begun inside one of their Init calls
    // still de-initialises them.
    m_initialized = true;
    for (const ModeEntry& entry : m_levelModes) {
        if (IMode* mode = entry.Get()) {
            mode->Init(*this);
        }
    }
    if (!m_stateManagerProxy) {
        return;
    }
    m_stateEnter = m_stateManagerProxy->StateEnterSubscribers.Subscribe<SubLevelStartState>(
        [this](BaseGameState&) { OnSublevelStartStateEnter(); });
    // A level shown some frames after the state was entered (its asset loaded meanwhile) would
    // otherwise wait for an entry that has already happened: it takes that entry now, modes first.
    if (dynamic_cast<SubLevelStartState*>(m_stateManagerProxy->CurrentState()) != nullptr) {
        for (const ModeEntry& entry : m_levelModes) {
            // Modes not derived from BaseMode are passed over.
            if (auto* mode = dynamic_cast<BaseMode*>(entry.Get())) {
                mode->OnSublevelStartStateEnter();
            }
        }
        OnSublevelStartStateEnter();
    }
}

void TidoraLevelInfo::OnSublevelStartStateEnter() {
    // The state entry is used once per Initialize; a later entry must not restart the level or
    // count another attempt.
    StopWatchingStates();
    if (m_uIManager && !m_uIManager->IsShow<GamePanel>()) {
        m_uIManager->ShowPanel<GamePanel>();
    }
    if (m_gameDataModel) {
        m_gameDataModel->Data()->LevelAttemptsCount += 1;
        m_gameDataModel->Save();
    }
    if (RefrigeratorController* fridge = m_refrigeratorController.Get()) {
        fridge->AnimationOpenDoorTinderMode();
    }
    ShowMode(m_currentModeIndex);
}

void TidoraLevelInfo::ShowMode(int index) {
    m_modeCompleted.Dispose();
    if (index < 0 || index >= static_cast<int>(m_levelModes.size()) || m_levelModes[index].Get() == nullptr) {
        // Nothing to play (a level without modes, or its mode is gone): the level must not hold
        // the game, so it is complete.
        Log::WarningFormat("Level {0} has no mode {1} to play; it is complete", Name(), index);
        m_currentMode = {};
        if (m_levelResult) {
            m_levelResult->OnLevelComplete();
        }
        return;
    }
    m_currentMode = m_levelModes[index];
    IMode& mode = *m_currentMode.Get();
    // Subscribed before ShowMode, so a mode that completes inside that call is still heard.
    m_modeCompleted = mode.EventModeCompleted().Subscribe([this](IMode& done) { OnModeCompleted(done); });
    mode.ShowMode();
}

void TidoraLevelInfo::OnModeCompleted(IMode& mode) {
    // A completion from a mode that is not current must not advance the level.
    if (&mode != m_currentMode.Get()) {
        return;
    }
    // Dropped before HideMode, so a completion raised again while hiding cannot advance the level
    // twice.
    m_modeCompleted.Dispose();
    mode.HideMode();
    // With three modes, index 2 is the last: 2 + 1 equals 3. The index then stays at 2 and the
    // mode stays current.
    if (m_currentModeIndex + 1 == static_cast<int>(m_levelModes.size())) {
        if (m_levelResult) {
            m_levelResult->OnLevelComplete();
        }
        return;
    }
    ++m_currentModeIndex;
    ShowMode(m_currentModeIndex);
}

IMode* TidoraLevelInfo::CurrentMode() const {
    return m_currentMode.Get();
}

std::vector<IMode*> TidoraLevelInfo::LevelModes() const {
    // Modes that no longer exist are left out, so a position here can differ from the mode index:
    // with the first of three gone, mode 1 is at position 0.
    std::vector<IMode*> modes;
    for (const ModeEntry& entry : m_levelModes) {
        if (IMode* mode = entry.Get()) {
            modes.push_back(mode);
        }
    }
    return modes;
}

void TidoraLevelInfo::ShowInterstitial(const std::string& placement,
                                       std::function<void()> eventInterFinished) {
    // Subscriptions of an unanswered earlier request go, and the next line replaces its
    // continuation, which then never runs.
    StopWaitingForAds();
    m_eventInterFinished = std::move(eventInterFinished);
    if (!m_ads) {
        OnInterstitialAdClosed();
        return;
    }
    // Closing and failing lead to the same handler, so play goes on either way. Subscribing
    // precedes the request so that an event raised during the call is not missed.
    m_adEvents += m_ads->EventInterstitialAdClosed().Subscribe([this] { OnInterstitialAdClosed(); });
    m_adEvents += m_ads->EventInterstitialAdShowFailed().Subscribe([this] { OnInterstitialAdClosed(); });
    // A false return may follow a failed event; the continuation was then already taken out, so it
    // is not run twice.
    if (!m_ads->ShowInterstitial(placement)) {
        OnInterstitialAdClosed();
    }
}

void TidoraLevelInfo::OnInterstitialAdClosed() {
    StopWaitingForAds();
    // Taken out before it runs: a continuation that asks for the next ad keeps its own.
    std::function<void()> finished = std::exchange(m_eventInterFinished, nullptr);
    if (finished) {
        finished();
    }
}

void TidoraLevelInfo::StopWaitingForAds() {
    m_adEvents.Dispose();
}

std::string TidoraLevelInfo::ModeName(const IMode& mode) {
    // typeid on a reference gives the object's actual class, so the name is the concrete mode's,
    // not IMode's.
    return ReadableTypeName(typeid(mode));
}

void TidoraLevelInfo::SendStartSublevelEvent(IMode& mode) {
    if (m_analytics) {
        AnalyticsParameters parameters;
        parameters.Add("sublevel_number", int64_t{PublicCurrentModeIndex() + 1});
        parameters.Add("sublevel_name", ModeName(mode));
        m_analytics->CustomEvent(AnalyticsEventNames::GAME_START_SUBLEVEL, parameters, AnalyticsType::Default,
                                 true);
    }
    if (m_gameDataModel) {
        // SendCompleteSublevelEvent subtracts this from its own time to get time_spent.
        m_gameDataModel->SublevelStartTime = static_cast<float>(GetEngine().Loop().RealTimeSinceStartup());
    }
}

void TidoraLevelInfo::SendCompleteSublevelEvent(IMode& mode) {
    // The counter is looked up by the name of the mode's scene node; without a counter the event
    // reports 0 attempts.
    std::shared_ptr<SublevelAttemptsItem> attempts =
        m_gameDataModel ? m_gameDataModel->GetSublevelAttemptsItem(mode.ModeNode().Name()) : nullptr;
    if (m_analytics) {
        const double now = GetEngine().Loop().RealTimeSinceStartup();
        // Without the data model the start equals now and time_spent is 0; a start of 10 and a now
        // of 25.5 give 15.5.
        const double started = m_gameDataModel ? m_gameDataModel->SublevelStartTime : now;
        AnalyticsParameters parameters;
        parameters.Add("sublevel_number", int64_t{PublicCurrentModeIndex() + 1});
        parameters.Add("sublevel_name", ModeName(mode));
        parameters.Add("attempts_count", int64_t{attempts ? attempts->SublevelAttemptsCount : 0});
        parameters.Add("is_tutorial_level", std::string("FALSE"));
        parameters.Add("time_spent", now - started);
        m_analytics->CustomEvent(AnalyticsEventNames::GAME_COMPLETE_SUBLEVEL, parameters,
                                 AnalyticsType::Default, true);
    }
    if (attempts) {
        attempts->SublevelAttemptsCount -= 1;
        m_gameDataModel->Save();
    }
}

// The handle is cleared at the end, so a second call does nothing.
void TidoraLevelInfo::StopWatchingStates() {
    if (m_stateEnter && m_stateManagerProxy) {
        m_stateManagerProxy->StateEnterSubscribers.Unsubscribe<SubLevelStartState>(*m_stateEnter);
    }
    m_stateEnter.reset();
}

void TidoraLevelInfo::DeInitialize() {
    LevelInfo::DeInitialize();
    StopWatchingStates();
    // A level taken away meanwhile neither hears its mode nor runs an ad's continuation.
    m_modeCompleted.Dispose();
    StopWaitingForAds();
    m_eventInterFinished = [] {};
    if (m_initialized) {
        // Cleared before the loop, so a nested or repeated call does not de-initialise the modes
        // twice.
        m_initialized = false;
        for (const ModeEntry& entry : m_levelModes) {
            if (IMode* mode = entry.Get()) {
                mode->DeInit();
            }
        }
    }
    // Reset after the modes' DeInit, so the index still holds its value while they run it.
    m_currentModeIndex = 0;
    if (m_uIManager && m_uIManager->IsShow<GamePanel>()) {
        m_uIManager->HidePanel<GamePanel>();
    }
}

void TidoraLevelInfo::OnDestroyed() {
    // A level destroyed while still initialised is taken down here; one already taken down skips
    // this.
    if (m_initialized) {
        DeInitialize();
    }
    StopWatchingStates();
    LevelInfo::OnDestroyed();
}

}  // namespace tidora
