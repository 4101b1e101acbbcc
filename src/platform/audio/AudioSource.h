#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Plays sounds from a scene object: one main clip (Play, Stop, loop) and any number of one-shot
// sounds over it. Pitch, volume and mute apply at once to what is playing; a muted source keeps
// playing silently, so unmuting a loop picks it up where it is. Sounds go to
// the audio device of its engine unless a device is given.
class AudioSource : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }

    float Pitch() const { return m_pitch; }
    // Kept within 1/16 .. 16; anything else (including NaN) is logged and ignored.
    void SetPitch(float pitch);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from the beginning (restarting it if it plays); nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `clip` once over whatever plays, at the source's pitch and volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    IAudioDevice& Device() const;
    void SetDevice(IAudioDevice* device) { m_device = device; }

protected:
    void OnDisable() override;
    void OnDestroyed() override;

private:
    AudioVoiceSettings VoiceSettings(float volumeScale = 1) const;
    void Apply();

    std::shared_ptr<const AudioClip> m_clip;
    float m_pitch = 1;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    IAudioDevice* m_device = nullptr;
    AudioVoiceId m_voice = 0;
    struct OneShot {
        AudioVoiceId voice;
        float volumeScale;
    };
    mutable std::vector<OneShot> m_oneShots;
};

}  // namespace tidora
