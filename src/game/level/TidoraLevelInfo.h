#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/IMode.h"
#include "gamecore/loading/LevelInfo.h"
#include "gamecore/states/BaseGameStateEvent.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class GameDataModel;
class IAds;
class IAnalytics;
class ILevelResult;
class RefrigeratorController;
class StateManagerProxy;
class TypeRegistry;
class UIManager;

// The level object: a fridge scene whose play modes (sub-levels) stand below its modes parent and
// are played one after the other in scene order. It waits for the first entry into the sub-level
// start state, then shows the game panel, opens the fridge and plays its modes; after the last
// one it reports the level complete.
//
// The sub-level number the player sees does not count the modes that skipped themselves.
//
// Content fields: "m_modesParent" (the level's own object when not set).
class TidoraLevelInfo : public LevelInfo {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);
    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // The calling mode does not count as a sub-level.
    void SkipMode() { ++m_skipModesCount; }
    // Asks for an interstitial and runs `eventInterFinished` once, when the ad is over, failed, or
    // was not shown (then at once, inside this call).
    void ShowInterstitial(const std::string& placement, std::function<void()> eventInterFinished);
    void SendStartSublevelEvent(IMode& mode);
    void SendCompleteSublevelEvent(IMode& mode);

    SceneObject* ModesParent() const { return m_modesParent ? m_modesParent.Get() : &Object(); }
    // The mode being played; null before the first is shown or when it is gone.
    IMode* CurrentMode() const;
    // The modes found at Initialize that still exist, in order.
    std::vector<IMode*> LevelModes() const;
    size_t LevelModesCount() const { return m_levelModes.size(); }
    RefrigeratorController* GetRefrigeratorController() const { return m_refrigeratorController.Get(); }
    int CurrentModeIndex() const { return m_currentModeIndex; }
    int SkipModesCount() const { return m_skipModesCount; }
    // The zero-based sub-level number the player sees.
    int PublicCurrentModeIndex() const { return m_currentModeIndex - m_skipModesCount; }

    // Set in content.
    ObjectRef<SceneObject> m_modesParent;

protected:
    void OnDestroyed() override;

private:
    struct ModeEntry {
        ObjectRef<Component> component;  // tells whether the mode still exists
        IMode* mode = nullptr;
        IMode* Get() const { return component ? mode : nullptr; }
    };

    void OnSublevelStartStateEnter();
    void ShowMode(int index);
    void OnModeCompleted(IMode& mode);
    void OnInterstitialAdClosed();
    void StopWatchingStates();
    void StopWaitingForAds();
    // The mode's scene-object name and class name, for its counter and its events.
    static std::string ModeName(const IMode& mode);

    std::shared_ptr<UIManager> m_uIManager;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<StateManagerProxy> m_stateManagerProxy;
    std::shared_ptr<ILevelResult> m_levelResult;

    std::function<void()> m_eventInterFinished = [] {};
    std::vector<ModeEntry> m_levelModes;
    ModeEntry m_currentMode;
    int m_currentModeIndex = 0;
    int m_skipModesCount = 0;
    ObjectRef<RefrigeratorController> m_refrigeratorController;

    bool m_initialized = false;
    std::optional<BaseGameStateEvent::Handle> m_stateEnter;
    Disposable m_modeCompleted;
    DisposableGroup m_adEvents;
};

}  // namespace tidora
