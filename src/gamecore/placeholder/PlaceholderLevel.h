#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/loading/LevelInfo.h"
#include "gamecore/placeholder/PlaceholderMode.h"
#include "gamecore/states/BaseGameStateEvent.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Animator;
class DependencyContainer;
class StateManagerProxy;

// A stand-in level until the real play modes exist: it plays the placeholder modes below its
// modes parent one after the other, in scene order, and is complete after the last; a level
// without modes is complete as soon as it plays. In the game it plays when the sub-level start
// state is entered, or at once when that state is current already (a level shown some frames
// after the entry), and reports its completion to the state graph; without a state graph (a
// preview, a test) it plays as soon as it is shown. `IsCompleted` tells a subscriber the current
// value at once, so a completion that happened while the level was being shown is not missed.
class PlaceholderLevel : public LevelInfo {
public:
    // Takes the state manager proxy when there is one.
    void Inject(DependencyContainer& container);
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    ObservableValue<bool>& IsCompleted() { return m_completed; }
    const ObservableValue<bool>& IsCompleted() const { return m_completed; }
    // The mode playing now; null before the first and after the last.
    PlaceholderMode* CurrentMode() const { return m_currentMode.Get(); }
    size_t ModeCount() const { return m_modes.size(); }

    // Set in content; the level's own object when empty.
    ObjectRef<SceneObject> m_modesParent;
    // Set in content, optional: the fridge door, closed while the level waits (behind the menu)
    // and opened when it starts playing.
    ObjectRef<Animator> m_door;
    std::string m_doorClosedState = "closed";
    std::string m_doorOpenTrigger = "open";

protected:
    void OnDestroyed() override { DeInitialize(); }

private:
    void Play();
    void StopWatchingStates();
    void ShowMode(size_t index);
    void OnModeCompleted(PlaceholderMode& mode);

    std::vector<ObjectRef<PlaceholderMode>> m_modes;
    ObjectRef<PlaceholderMode> m_currentMode;
    size_t m_currentModeIndex = 0;
    Disposable m_modeCompletion;
    ObservableValue<bool> m_completed{false};
    std::shared_ptr<StateManagerProxy> m_proxy;
    std::optional<BaseGameStateEvent::Handle> m_stateWatch;
    bool m_playing = false;
};

}  // namespace tidora
