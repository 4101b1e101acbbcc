/*
 * Plays a list of modes one at a time and reports the end to the state graph. Initialize collects
 * the modes and waits for the sub-level start state; Play then opens the door and shows the first
 * mode, and OnModeCompleted moves on to the next until the list runs out. Inject has to run before
 * Initialize, or the level plays without waiting.
 */
#include "gamecore/placeholder/PlaceholderLevel.h"

#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/animation/Animator.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

void PlaceholderLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    LevelInfo::Initialize(std::move(config));
    m_modes.clear();
    SceneObject& parent = m_modesParent ? *m_modesParent : Object();
    for (PlaceholderMode* mode : parent.GetComponentsInChildren<PlaceholderMode>(true)) {
        m_modes.emplace_back(mode);
    }
    // Reset before Play can be reached below, because a level without modes completes inside this
    // very call.
    m_completed.SetValue(false);
    m_playing = false;
    StopWatchingStates();
    if (Animator* door = m_door.Get()) {
        door->Play(m_doorClosedState);
    }
    if (!m_proxy) {
        Play();
        return;
    }
    m_stateWatch =
        m_proxy->StateEnterSubscribers.Subscribe<SubLevelStartState>([this](BaseGameState&) { Play(); });
    // The subscription covers later entries, so a state that is already current is checked here.
    // If both lead to Play, m_playing stops the second.
    if (dynamic_cast<SubLevelStartState*>(m_proxy->CurrentState()) != nullptr) {
        Play();
    }
}

void PlaceholderLevel::Inject(DependencyContainer& container) {
    m_proxy = container.TryResolve<StateManagerProxy>();
}

void PlaceholderLevel::Play() {
    if (m_playing) {
        return;
    }
    m_playing = true;
    if (Animator* door = m_door.Get()) {
        door->SetTrigger(m_doorOpenTrigger);
    }
    ShowMode(0);
}

void PlaceholderLevel::StopWatchingStates() {
    if (m_stateWatch && m_proxy) {
        m_proxy->StateEnterSubscribers.Unsubscribe<SubLevelStartState>(*m_stateWatch);
    }
    m_stateWatch.reset();
}

void PlaceholderLevel::DeInitialize() {
    StopWatchingStates();
    m_playing = false;
    m_modeCompletion.Dispose();
    if (PlaceholderMode* mode = m_currentMode.Get()) {
        mode->HideMode();
    }
    m_currentMode.Reset();
    m_modes.clear();
    m_currentModeIndex = 0;
    LevelInfo::DeInitialize();
}

void PlaceholderLevel::ShowMode(size_t index) {
    m_modeCompletion.Dispose();
    m_currentMode.Reset();
    // Modes destroyed since the level was shown are passed over.
    while (index < m_modes.size() && !m_modes[index]) {
        ++index;
    }
    // The index after skipping is stored: if mode 1 of three is gone, asking for 1 shows 2, and
    // the next request is for 3, which completes the level.
    m_currentModeIndex = index;
    if (index >= m_modes.size()) {
        m_completed.SetValue(true);
        if (m_proxy) {
            m_proxy->OnLevelComplete();
        }
        return;
    }
    PlaceholderMode& mode = *m_modes[index];
    m_currentMode = ObjectRef<PlaceholderMode>(mode);
    m_modeCompletion =
        mode.EventModeCompleted.Subscribe([this](PlaceholderMode& done) { OnModeCompleted(done); });
    // Shown only after subscribing, because a mode with neither timer nor tap completes inside
    // this call.
    mode.ShowMode();
}

void PlaceholderLevel::OnModeCompleted(PlaceholderMode& mode) {
    if (m_currentMode.Get() != &mode) {
        return;
    }
    mode.HideMode();
    ShowMode(m_currentModeIndex + 1);
}

}  // namespace tidora
