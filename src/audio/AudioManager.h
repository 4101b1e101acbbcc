#pragma once

#include <memory>

#include "audio/ChangeMusicCommand.h"
#include "audio/IAudioManager.h"
#include "audio/PlaySoundCommand.h"
#include "platform/audio/AudioSource.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AudioSource;
class ComponentTypes;
class IAudioDatabase;
class IPreferences;
class TypeRegistry;

// The audio manager: plays effects on one source and music on another (which loops), from the
// audio table. Its switches live in the preferences store ("AudioManager_IsSoundActive",
// "AudioManager_IsMusicActive", 1 = on) and mute the sources at once; a short cooldown keeps an
// effect from being repeated too fast. Pausing the application stores both switches off and mutes
// both sources; resuming stores them on again.
//
// Content fields: "soundsSource" and "musicSource" (audio sources, usually of child objects).
class AudioManager : public Component, public IUpdate, public IAudioManager {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    void PlaySound(std::string_view soundName, float pitch = 1, float cooldown = 0) override;
    void PlayMusic(std::string_view musicName, float fadeTime) override;

    bool IsSoundActive() const override;
    void SetIsSoundActive(bool active) override;
    bool IsMusicActive() const override;
    void SetIsMusicActive(bool active) override;
    bool CanPlay() const override { return m_canPlay; }
    void SetCanPlay(bool canPlay) override { m_canPlay = canPlay; }

    bool IsCooldown() const { return m_cooldown > 0; }
    AudioSource* SoundsSource() const { return m_soundsSource.Get(); }
    AudioSource* MusicSource() const { return m_musicSource.Get(); }
    void SetSources(AudioSource* sounds, AudioSource* music);
    // The music change in progress; null when none runs.
    const std::shared_ptr<ChangeMusicCommand>& RunningMusicChange() const { return m_changeMusicCommand; }

    void Update() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ApplySwitches();
    void OnApplicationPause(bool paused);

    std::shared_ptr<IAudioDatabase> m_audioDatabase;
    std::shared_ptr<IPreferences> m_preferences;
    std::shared_ptr<PlaySoundCommand::Factory> m_playSoundFactory;
    std::shared_ptr<ChangeMusicCommand::Factory> m_changeMusicFactory;
    ObjectRef<AudioSource> m_soundsSource;
    ObjectRef<AudioSource> m_musicSource;
    std::shared_ptr<ChangeMusicCommand> m_changeMusicCommand;
    Disposable m_changeMusicDone;
    Disposable m_release;
    Disposable m_pause;
    float m_cooldown = 0;
    bool m_canPlay = true;
};

}  // namespace tidora
