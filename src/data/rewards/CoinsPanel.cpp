/*
 * Keeps a counter in step with the user's balance and turns an announced rise into a flight of
 * sprites. An awaiter waits in m_lastAwaiter until the next balance change takes it: a rise starts
 * a flight, anything else sets the counter at once. Each landing share raises the shown value, and
 * the end of the last flight sets it to the stored balance. The awaiter has to arrive before the
 * balance change, or the counter jumps without a flight.
 */
#include "data/rewards/CoinsPanel.h"

#include <utility>

#include "audio/IAudioManager.h"
#include "core/ui/ComponentPool.h"
#include "core/ui/UIPanelAnimator.h"
#include "core/utils/GameStrings.h"
#include "data/user/User.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void CoinsPanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    m_user = container.TryResolve<User>();
    m_audioManager = container.TryResolve<IAudioManager>();
    if (!m_user) {
        Log::WarningFormat("Coins panel {0}: no User, the counter keeps its authored text", Name());
    }
}

void CoinsPanel::Initialize(UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    PlaceCounter();
}

void CoinsPanel::UpdatePanel(UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    PlaceCounter();
}

void CoinsPanel::PlaceCounter() {
    UiRect* counter = m_counterFrame.Get();
    if (counter == nullptr) {
        return;
    }
    // Shown without data, the counter stays where it is.
    if (const std::shared_ptr<CoinsPanelData>& data = Data()) {
        counter->SetAnchoredPosition(data->AnchorPosition);
    }
}

void CoinsPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Rises are measured from m_lastCoinsCount, so it has to hold the current balance before an
    // awaiter or a balance change can arrive.
    m_lastCoinsCount = m_user ? m_user->CoinsCount() : 0;
    SetShownValue(m_lastCoinsCount);
    if (SignalBus* bus = Bus()) {
        Subscribe(bus->Subscribe<CoinsAwaiter>([this](const CoinsAwaiter& awaiter) { OnAwaiter(awaiter); }));
    }
    if (m_user) {
        // The balance calls back at once; that first value only sets the counter.
        m_firstBalanceSeen = false;
        Subscribe(m_user->CoinsCountReactive(), [this](const double& value) {
            if (!m_firstBalanceSeen) {
                m_firstBalanceSeen = true;
                SetShownValue(value);
                return;
            }
            OnBalance(value);
        });
    }
}

void CoinsPanel::HidePanel(bool hideInstant) {
    // The coins of a flight cut short are credited already: whoever waits for it goes on.
    EndFlights(true);
    if (m_lastAwaiter) {
        // This awaiter never got its balance change, so it has no flight to end. The slot is
        // emptied before the callback runs, so that a callback hiding the panel again finds
        // nothing pending.
        CoinsAwaiter pending = std::move(*m_lastAwaiter);
        m_lastAwaiter.reset();
        Run(pending.Callback);
    }
    UIPanel::HidePanel(hideInstant);
}

void CoinsPanel::OnCreated() {
    UIPanel::OnCreated();
    // The counter's digits keep their places while it counts up.
    if (Text* text = m_coinsValue.Get()) {
        text->SetTabularDigits(true);
    }
}

void CoinsPanel::OnDestroyed() {
    // Unlike HidePanel, this stops the flights without running their callbacks.
    EndFlights(false);
    UIPanel::OnDestroyed();
}

void CoinsPanel::OnAwaiter(const CoinsAwaiter& awaiter) {
    // Only one awaiter can wait at a time. When two arrive with no balance change between them,
    // the first one's callback runs here, without a flight.
    if (m_lastAwaiter) {
        Log::Warning(PENDING_NOT_CLEARED_WARNING);
        CoinsAwaiter flushed = std::move(*m_lastAwaiter);
        m_lastAwaiter.reset();
        Run(flushed.Callback);
    }
    m_lastAwaiter = awaiter;
}

void CoinsPanel::OnBalance(double value) {
    if (!m_lastAwaiter) {
        SetShownValue(value);
        return;
    }
    CoinsAwaiter awaiter = std::move(*m_lastAwaiter);
    m_lastAwaiter.reset();
    // With 100 shown, a new balance of 130 gives a flight of 30. A balance of 80 gives -20: the
    // counter drops at once, and the awaiter is used up all the same.
    const double rise = value - m_lastCoinsCount;
    if (rise <= 0) {
        SetShownValue(value);
        Run(awaiter.Callback);
        return;
    }
    StartFlight(std::move(awaiter), rise, value);
}

void CoinsPanel::StartFlight(CoinsAwaiter awaiter, double amount, double balance) {
    const std::optional<Vector3> target = FlightPosition(m_targetTag.Get());
    // When nothing can fly, the callback still runs, so that whoever waits for the flight goes on.
    if (!m_flyItemLogic || !m_coinPool || !target) {
        Log::WarningFormat("Coins panel {0} cannot fly coins (no flight, pool or target); the counter jumps",
                           Name());
        SetShownValue(balance);
        Run(awaiter.Callback);
        return;
    }
    std::optional<Vector3> start = FlightPosition(awaiter.Tag.Get());
    if (!start) {
        Log::WarningFormat("Coins panel {0}: the coins' origin is no UI object; they fly from the counter",
                           Name());
        // Start and target are then the same point.
        start = target;
    }
    // Shared by the list and the completion lambda, so that EndFlights and a landing reach the
    // same function; whichever runs it first leaves it empty for the other.
    auto callback = std::make_shared<std::function<void()>>(std::move(awaiter.Callback));
    // Listed before the flight starts, so that a flight completing at once finds its entry to
    // erase.
    m_flightCallbacks.push_back(callback);
    FlyItemData data;
    data.m_itemsCount = amount;
    data.m_startPosition = *start;
    data.m_targetPosition = *target;
    data.m_pool = m_coinPool.Get();
    // The lambdas may be called after the panel is gone, so each looks it up again and does
    // nothing without it.
    ObjectRef<CoinsPanel> self(*this);
    m_flyItemLogic->StartFlyItem(
        data,
        [self](double share) {
            if (CoinsPanel* panel = self.Get()) {
                // Shares add to what is shown: a rise of 30 landing as three shares of 10 takes
                // the counter from 100 through 110 and 120 to 130.
                panel->SetShownValue(panel->m_lastCoinsCount + share);
                if (panel->m_audioManager) {
                    panel->m_audioManager->PlaySound(panel->m_coinSoundName, 1, panel->m_coinSoundCooldown);
                }
            }
        },
        [self, callback] {
            CoinsPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // Erased before the check below, so that the last flight to land finds the list empty;
            // an earlier one leaves the counter to those still in the air.
            std::erase(panel->m_flightCallbacks, callback);
            // The shares add up to the rise; the counter lands exactly on the stored balance.
            if (panel->m_flightCallbacks.empty() && panel->m_user) {
                panel->SetShownValue(panel->m_user->CoinsCount());
            }
            // Comes last because the callback may hide or destroy the panel, which is not touched
            // after this.
            Run(*callback);
        });
}

void CoinsPanel::EndFlights(bool runCallbacks) {
    // Moved to a local first, so that a callback that hides the panel finds no flights left to end
    // and cannot change the list being walked.
    std::vector<std::shared_ptr<std::function<void()>>> callbacks = std::move(m_flightCallbacks);
    m_flightCallbacks.clear();
    if (m_flyItemLogic) {
        m_flyItemLogic->Stop();
    }
    if (runCallbacks) {
        for (const auto& callback : callbacks) {
            Run(*callback);
        }
    }
}

void CoinsPanel::Run(std::function<void()>& callback) {
    // Emptied before it runs, so that a callback that hides the panel cannot run it again.
    std::function<void()> once = std::move(callback);
    callback = nullptr;
    if (once) {
        once();
    }
}

void CoinsPanel::SetShownValue(double value) {
    // Compared before the old value is overwritten. An effect still playing is not restarted, so
    // coins landing close together share one play.
    const bool rises = value > m_lastCoinsCount;
    m_lastCoinsCount = value;
    if (ParticleEffect* effect = m_increaseEffect.Get(); rises && effect && !effect->IsPlaying()) {
        effect->Play();
    }
    if (Text* text = m_coinsValue.Get()) {
        text->SetText(GameStrings::GetMoneyShortVariant(value, m_defaultFormat));
    }
}

std::optional<Vector3> CoinsPanel::FlightPosition(const SceneObject* object) const {
    // The space is the parent of the pool's prototype. A missing pool, prototype, parent or
    // rectangle ends in nullopt, which StartFlight treats as no position.
    const TransformPool* pool = m_coinPool.Get();
    const SceneObject* prototype = pool ? pool->Prototype() : nullptr;
    const SceneObject* spaceObject = prototype ? prototype->Parent() : nullptr;
    const UiRect* space = spaceObject ? spaceObject->GetComponent<UiRect>() : nullptr;
    const UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
    if (space == nullptr || rect == nullptr) {
        return std::nullopt;
    }
    // Positions are read from the layout, which may be a frame old or not made yet.
    for (Canvas* canvas :
         {object->GetComponentInParent<Canvas>(true), spaceObject->GetComponentInParent<Canvas>(true)}) {
        if (canvas != nullptr) {
            canvas->RebuildLayout();
        }
    }
    Vector2 screen;
    Vector2 local;
    // Goes through screen coordinates because the object and the space may lie under different
    // canvases.
    if (!rect->LocalToScreenPoint(rect->Rect().Center(), screen) ||
        !space->ScreenPointToLocal(screen, local)) {
        return std::nullopt;
    }
    // A sprite is anchored at the middle of the space it flies in.
    const Vector2 anchored = local - space->Rect().Center();
    // If the space's local x runs from 0 to 200, its centre is 100, and a point at 150 becomes 50.
    return Vector3{anchored.x, anchored.y, 0};
}

void CoinsPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CoinsPanel>("Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel", "Modules.Core")
        .Base<UIPanel>()
        .Field("m_defaultFormat", &CoinsPanel::m_defaultFormat)
        .Field("m_flyItemLogic", &CoinsPanel::m_flyItemLogic)
        .Field("m_coinSoundName", &CoinsPanel::m_coinSoundName)
        .Field("m_coinSoundCooldown", &CoinsPanel::m_coinSoundCooldown);
    // Links to other objects are registered as references on the component, apart from the plain
    // values above.
    components.Add<CoinsPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_targetTag", &CoinsPanel::m_targetTag)
        .Reference("m_coinsValue", &CoinsPanel::m_coinsValue)
        .Reference("m_counterFrame", &CoinsPanel::m_counterFrame)
        .Reference("m_coinPool", &CoinsPanel::m_coinPool)
        .Reference("m_increaseEffect", &CoinsPanel::m_increaseEffect);
}

}  // namespace tidora
