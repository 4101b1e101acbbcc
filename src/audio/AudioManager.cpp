/*
 * Looks sounds up by name in the audio table and plays them through commands made by injected
 * factories, effects on one source and music on another. PlaySound starts a command and forgets
 * it, while PlayMusic keeps the current one so that the next call can stop it first. OnCreated
 * loops the music source, mutes both sources by the stored switches and follows application
 * pauses. Missing services are tolerated: without a factory nothing starts, and without
 * preferences both switches read as on.
 */
#include "audio/AudioManager.h"

#include <cmath>

#include "audio/IAudioDatabase.h"
#include "data/StorageKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/storage/IPreferences.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void AudioManager::Inject(DependencyContainer& container) {
    m_audioDatabase = container.TryResolve<IAudioDatabase>();
    m_preferences = container.TryResolve<IPreferences>();
    m_playSoundFactory = container.TryResolve<PlaySoundCommand::Factory>();
    m_changeMusicFactory = container.TryResolve<ChangeMusicCommand::Factory>();
}

void AudioManager::SetSources(AudioSource* sounds, AudioSource* music) {
    m_soundsSource = ObjectRef<AudioSource>(sounds);
    m_musicSource = ObjectRef<AudioSource>(music);
}

void AudioManager::OnCreated() {
    if (AudioSource* music = m_musicSource.Get()) {
        music->SetLoop(true);
    }
    // The switches are read from the preferences here, so a store injected later would not reach
    // the sources until a switch is next set.
    ApplySwitches();
    m_pause =
        GetEngine().EventApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void AudioManager::OnDestroyed() {
    // The handlers capture this object, so they are dropped before it goes. The music command is
    // destroyed explicitly, because its routine was handed a reference to it and resetting the
    // pointer alone need not end the fade.
    m_pause.Dispose();
    m_release.Dispose();
    m_changeMusicDone.Dispose();
    if (m_changeMusicCommand) {
        m_changeMusicCommand->Destroy();
        m_changeMusicCommand.reset();
    }
}

void AudioManager::Update() {
    if (m_cooldown > 0) {
        // The value may end below zero, which IsCooldown also takes as over. A cooldown of 0.1 s
        // with frames of 0.04 s goes 0.06, 0.02, -0.02, so effects are free again after the third
        // frame.
        m_cooldown -= GetEngine().Loop().DeltaTime();
    }
}

void AudioManager::PlaySound(std::string_view soundName, float pitch, float cooldown) {
    if (IsCooldown() || !m_canPlay || soundName.empty() || !m_audioDatabase || !m_playSoundFactory) {
        return;
    }
    AudioConfig* config = m_audioDatabase->GetSoundByName(soundName);
    if (config == nullptr) {
        return;  // a name the table lacks plays nothing, silently
    }
    m_playSoundFactory->Create(m_soundsSource.Get(), config, pitch)->Execute();
    if (cooldown > 0) {
        m_cooldown = cooldown;
    }
}

void AudioManager::PlayMusic(std::string_view musicName, float fadeTime) {
    if (!m_canPlay || !m_changeMusicFactory) {
        return;
    }
    // Unlike in PlaySound, a null entry is passed on, since the command takes it as a fade to
    // silence.
    AudioConfig* config = m_audioDatabase ? m_audioDatabase->GetSoundByName(musicName) : nullptr;
    // The old change is unhooked and stopped before the new one starts; otherwise two fades would
    // write the volume of one source in turn.
    m_changeMusicDone.Dispose();
    if (m_changeMusicCommand) {
        m_changeMusicCommand->Destroy();
    }
    m_changeMusicCommand = m_changeMusicFactory->Create(m_musicSource.Get(), config, fadeTime);
    // A plain pointer, used only for comparison: a shared one held by the command's own completion
    // handler would keep the command alive.
    const ChangeMusicCommand* running = m_changeMusicCommand.get();
    m_changeMusicDone = m_changeMusicCommand->SubscribeCompleted([this, running](ICommand&, bool) {
        if (m_changeMusicCommand.get() == running) {
            // Let go once the command's own report is over.
            m_release = GetEngine().Loop().NextFrame([this, running] {
                // Compared again because PlayMusic may have put in another command since the
                // completion, and that one must not be released.
                if (m_changeMusicCommand.get() == running) {
                    m_changeMusicDone.Dispose();
                    m_changeMusicCommand.reset();
                }
            });
        }
    });
    // Execute can complete within the call, as it does without a frame loop; the local copy keeps
    // the command alive until it returns, whatever happens to the member.
    const std::shared_ptr<ChangeMusicCommand> command = m_changeMusicCommand;
    command->Execute();
}

bool AudioManager::IsSoundActive() const {
    // Only a stored 1 means on; another number reads as off.
    return !m_preferences || m_preferences->GetInt(StorageKeys::AUDIO_SOUND_ACTIVE,
                                                   StorageKeys::AUDIO_SOUND_ACTIVE_DEFAULT) == 1;
}

void AudioManager::SetIsSoundActive(bool active) {
    if (m_preferences) {
        m_preferences->SetInt(StorageKeys::AUDIO_SOUND_ACTIVE, active ? 1 : 0);
    }
    if (AudioSource* sounds = m_soundsSource.Get()) {
        sounds->SetMute(!active);
    }
}

bool AudioManager::IsMusicActive() const {
    return !m_preferences || m_preferences->GetInt(StorageKeys::AUDIO_MUSIC_ACTIVE,
                                                   StorageKeys::AUDIO_MUSIC_ACTIVE_DEFAULT) == 1;
}

void AudioManager::SetIsMusicActive(bool active) {
    if (m_preferences) {
        m_preferences->SetInt(StorageKeys::AUDIO_MUSIC_ACTIVE, active ? 1 : 0);
    }
    if (AudioSource* music = m_musicSource.Get()) {
        music->SetMute(!active);
    }
}

void AudioManager::ApplySwitches() {
    if (AudioSource* sounds = m_soundsSource.Get()) {
        sounds->SetMute(!IsSoundActive());
    }
    if (AudioSource* music = m_musicSource.Get()) {
        music->SetMute(!IsMusicActive());
    }
}

void AudioManager::OnApplicationPause(bool paused) {
    SetIsSoundActive(!paused);
    SetIsMusicActive(!paused);
}

void AudioManager::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AudioManager>("Tidora.Audio.AudioManager", "Tidora.Audio");
    components.Add<AudioManager>(registry)
        .Reference("soundsSource", &AudioManager::m_soundsSource)
        .Reference("musicSource", &AudioManager::m_musicSource);
}

}  // namespace tidora
