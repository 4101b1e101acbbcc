/*
 * Plays a sound when an item is lifted, lands or is sent back, and when the cup reaches its pass
 * mark. Start finds the cup on its own object and subscribes to it and its grid, and each listener
 * ends in Play, which uses the audio manager taken in Inject.
 */
#include "game/cup/CupSounds.h"

#include "audio/AudioClips.h"
#include "audio/IAudioManager.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void CupSounds::Inject(DependencyContainer& container) {
    // The manager is optional: when none is found, Play does nothing.
    m_audioManager = container.TryResolve<IAudioManager>();
}

void CupSounds::Start() {
    CupController* cup = GetComponent<CupController>();
    DiscreteGrid* grid = cup ? cup->Grid() : nullptr;
    // The cup needs its grid wired before Start, as it is not looked for again later.
    if (grid == nullptr) {
        Log::WarningFormat("CupSounds on {0}: no cup with a grid to listen to", Object().Name());
        return;
    }
    m_subscriptions.Add(grid->EventItemLifted.Subscribe(
        [this](DiscreteTransform&) { Play(AudioClipNames::SFX_ITEM_LIFTED); }));
    m_subscriptions.Add(grid->EventItemLanded.Subscribe(
        [this](DiscreteTransform&) { Play(AudioClipNames::SFX_ITEM_LANDED); }));
    m_subscriptions.Add(grid->EventDiscreteObjectReturned.Subscribe(
        [this](DiscreteTransform&) { Play(AudioClipNames::SFX_ITEM_SENT_BACK); }));
    // Sounds at the pass mark, not when the last item is in, and again if the count falls below
    // the mark and recovers.
    m_subscriptions.Add(
        cup->EventFullingIncompleted.Subscribe([this] { Play(AudioClipNames::SFX_CUP_FILLED); }));
}

void CupSounds::OnDestroyed() {
    // The listeners hold a bare this, so they must go before the component does.
    m_subscriptions.Dispose();
}

void CupSounds::Play(std::string_view sound) const {
    if (m_audioManager) {
        m_audioManager->PlaySound(sound, 1, 0);
    }
}

void CupSounds::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CupSounds>("Tidora.Game.Cup.CupSounds", "Tidora.Game");
    components.Add<CupSounds>(registry);
}

}  // namespace tidora
