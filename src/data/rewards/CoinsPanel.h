#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIPanel.h"
#include "data/rewards/CoinsAwaiter.h"
#include "data/rewards/CoinsPanelData.h"
#include "data/rewards/FlyItemLogic.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class IAudioManager;
class ParticleEffect;
class Text;
class TransformPool;
class TypeRegistry;
class UiRect;
class User;

// The coins counter at the top of the screen. It follows the player's balance; a rise that was
// announced with a CoinsAwaiter is shown as a flight of coin sprites from the announcement's tag
// into the counter, which counts up as each one lands.
//
// Every announcement's callback runs exactly once: when its flight has landed, when the balance
// did not rise, when a newer announcement flushes it, or when the panel hides (the coins are
// already credited by then, and the callback may be what the caller waits for to go on).
//
// Content fields: "m_defaultFormat" (the counter's NumberFormat pattern below a thousand),
// "m_targetTag" (where the coins land), "m_coinsValue" (the counter's text), "m_counterFrame"
// (the counter's rectangle, moved to the data's AnchorPosition), "m_coinPool" (the coin sprites;
// its prototype's parent is the space they fly in), "m_flyItemLogic" (the flight, an inline
// record), "m_increaseEffect" (optional, played when the counter goes up), "m_coinSoundName" (an
// entry of the audio table played as a coin lands; empty plays nothing) and "m_coinSoundCooldown"
// (seconds in which no further effect starts after it, so that a burst of coins is a patter).
class CoinsPanel : public UiPanel<CoinsPanelData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* PENDING_NOT_CLEARED_WARNING =
        "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback "
        "force "
        "cellade";

    void Inject(DependencyContainer& container) override;
    void Initialize(UIPanelDataPtr data) override;
    void UpdatePanel(UIPanelDataPtr data) override;
    void ShowPanel(bool showInstant) override;
    void HidePanel(bool hideInstant) override;

    // The value the counter shows now.
    double ShowedCoins() const { return m_lastCoinsCount; }
    SceneObject* TargetTag() const { return m_targetTag.Get(); }
    const std::shared_ptr<FlyItemLogic>& FlyLogic() const { return m_flyItemLogic; }
    // Flights started and not yet landed or stopped.
    size_t FlightsInProgress() const { return m_flightCallbacks.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void PlaceCounter();
    void OnAwaiter(const CoinsAwaiter& awaiter);
    void OnBalance(double value);
    void StartFlight(CoinsAwaiter awaiter, double amount, double balance);
    void SetShownValue(double value);
    // The anchored position a coin sprite has over `object`'s centre; nothing when either is not
    // a laid-out UI rectangle.
    std::optional<Vector3> FlightPosition(const SceneObject* object) const;
    // Stops the flights; with `runCallbacks` the callbacks not yet run are run now.
    void EndFlights(bool runCallbacks);
    static void Run(std::function<void()>& callback);

    std::string m_defaultFormat = "0.00";
    ObjectRef<SceneObject> m_targetTag;
    ObjectRef<Text> m_coinsValue;
    ObjectRef<UiRect> m_counterFrame;
    ObjectRef<TransformPool> m_coinPool;
    std::shared_ptr<FlyItemLogic> m_flyItemLogic;
    ObjectRef<ParticleEffect> m_increaseEffect;
    std::string m_coinSoundName;
    float m_coinSoundCooldown = 0.1f;

    std::shared_ptr<User> m_user;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::optional<CoinsAwaiter> m_lastAwaiter;
    double m_lastCoinsCount = 0;
    bool m_firstBalanceSeen = false;
    // One entry per flight in progress: its announcement's callback, emptied once it has run.
    std::vector<std::shared_ptr<std::function<void()>>> m_flightCallbacks;
};

}  // namespace tidora
