#include "audio/PlaySoundCommand.h"

#include "audio/AudioConfig.h"
#include "core/assets/AssetRefLoadExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"

namespace tidora {

PlaySoundCommand::PlaySoundCommand(DependencyContainer& container, AudioSource* audioSource,
                                   AudioConfig* audioConfig, float pitch)
    : m_assets(container.TryResolve<AssetSystem>()),
      m_source(audioSource),
      m_config(audioConfig),
      m_pitch(pitch) {}

void PlaySoundCommand::Execute() {
    if (m_config == nullptr || !m_assets) {
        OnCompleted(false);
        return;
    }
    // The load may end on a later frame: the command keeps itself until then.
    auto self = std::static_pointer_cast<PlaySoundCommand>(shared_from_this());
    AssetRefLoadExtension::TryLoadOrCallback(m_config->audioClip, *m_assets,
                                             [self](const AssetLoad&) { self->Play(); });
}

void PlaySoundCommand::Play() {
    AudioSource* source = m_source.Get();
    std::shared_ptr<const AudioClip> clip = m_config->audioClip.Clip();
    if (source == nullptr || !clip) {
        OnCompleted(false);  // a failed load or decode is logged where it happened
        return;
    }
    source->SetPitch(m_pitch);
    source->PlayOneShot(std::move(clip), m_config->volume);
    OnCompleted(true);
}

}  // namespace tidora
