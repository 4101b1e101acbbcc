/*
 * Changes the music in two stages: Execute obtains the clip, then a routine on the frame loop
 * fades the old sound out and the new one in. Without an entry or an asset system the routine
 * starts at once with no clip. A missing frame loop or a lost source completes the command as
 * failed, while Destroy ends it without a report.
 */
#include "audio/ChangeMusicCommand.h"

#include <cmath>

#include "audio/AudioConfig.h"
#include "core/assets/AssetRefLoadExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"

namespace tidora {

// A negative, infinite or NaN fade time becomes 0, which skips both fade loops and so their
// divisions by it.
ChangeMusicCommand::ChangeMusicCommand(DependencyContainer& container, AudioSource* audioSource,
                                       AudioConfig* audioConfig, float fadeTime)
    : m_assets(container.TryResolve<AssetSystem>()),
      m_loop(container.TryResolve<FrameLoop>()),
      m_source(audioSource),
      m_config(audioConfig),
      m_fadeTime(std::isfinite(fadeTime) && fadeTime > 0 ? fadeTime : 0) {}

ChangeMusicCommand::~ChangeMusicCommand() {
    m_routine.Stop();
}

void ChangeMusicCommand::Execute() {
    if (!m_loop) {
        OnCompleted(false);
        return;
    }
    if (m_config == nullptr || !m_assets) {
        StartChange(nullptr);
        return;
    }
    // A weak reference lets an abandoned command go while its load is pending; the flag checked
    // below covers one that was destroyed but is still held.
    std::weak_ptr<AbstractCommand> weak = shared_from_this();
    AssetRefLoadExtension::TryLoadOrCallback(m_config->audioClip, *m_assets, [weak](const AssetLoad&) {
        if (auto self = std::static_pointer_cast<ChangeMusicCommand>(weak.lock())) {
            if (!self->m_destroyed) {
                // A sound that failed to load changes to silence, as an entry without one does.
                self->StartChange(self->m_config->audioClip.Clip());
            }
        }
    });
}

void ChangeMusicCommand::Destroy() {
    m_destroyed = true;
    m_routine.Stop();
}

void ChangeMusicCommand::StartChange(std::shared_ptr<const AudioClip> clip) {
    m_routine = m_loop->StartRoutine(Change(std::move(clip)), shared_from_this());
}

Routine ChangeMusicCommand::Change(std::shared_ptr<const AudioClip> clip) {
    AudioSource* source = m_source.Get();
    if (source == nullptr) {
        OnCompleted(false);
        co_return;
    }
    if (source->Clip() && source->IsPlaying()) {
        const float from = source->Volume();
        for (float t = 0; t < m_fadeTime; t += m_loop->DeltaTime()) {
            // From a volume of 0.8 with a 2 s fade, t = 0.5 gives 0.6 and t = 1 gives 0.4.
            source->SetVolume(from * (1 - t / m_fadeTime));
            co_await WaitFrame{};
            // The source may go away during the wait, so it is fetched again after each frame.
            if (!(source = m_source.Get())) {
                OnCompleted(false);
                co_return;
            }
        }
    }
    source->Stop();
    source->SetVolume(0);
    source->SetClip(clip);
    if (!clip) {
        OnCompleted(true);
        co_return;
    }
    // A clip comes only from an entry, so the entry is not null here.
    const float to = m_config->volume;
    source->Play();
    for (float t = 0; t < m_fadeTime; t += m_loop->DeltaTime()) {
        source->SetVolume(t / m_fadeTime * to);
        co_await WaitFrame{};
        if (!(source = m_source.Get())) {
            OnCompleted(false);
            co_return;
        }
    }
    // The loop ends without writing its last step, so the exact volume is set here; with no fade
    // this is the only rise from 0.
    source->SetVolume(to);
    OnCompleted(true);
}

}  // namespace tidora
