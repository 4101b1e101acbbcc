/*
 * Keeps sounds on an audio device in step with the component's settings. Play and PlayOneShot
 * start voices with the result of VoiceSettings; the setters for pitch, volume, loop and mute then
 * call Apply, which sends fresh settings to the main voice and the one-shots still playing. A
 * voice id of 0 means none, both in m_voice and as the device's answer.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioContent.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

IAudioDevice& AudioSource::Device() const {
    return m_device ? *m_device : GetEngine().AudioDevice();
}

void AudioSource::SetPitch(float pitch) {
    // NaN fails both comparisons, so only the isfinite test catches it.
    if (!std::isfinite(pitch) || pitch < 1.0f / 16 || pitch > 16) {
        Log::WarningFormat("AudioSource {0}: pitch {1} ignored (allowed 1/16 to 16)", Name(), pitch);
        return;
    }
    m_pitch = pitch;
    Apply();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    Apply();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    Apply();
}

AudioVoiceSettings AudioSource::VoiceSettings(float volumeScale) const {
    // Clamped after scaling: 0.5 × 3 gives 1. Muting leaves m_volume alone, so the old volume
    // returns on unmuting.
    return {m_pitch, m_mute ? 0.0f : std::clamp(m_volume * volumeScale, 0.0f, 1.0f), m_loop};
}

void AudioSource::Apply() {
    IAudioDevice& device = Device();
    if (m_voice != 0) {
        device.Change(m_voice, VoiceSettings());
    }
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
    for (const OneShot& shot : m_oneShots) {
        AudioVoiceSettings settings = VoiceSettings(shot.volumeScale);
        // VoiceSettings carries the source's own loop flag, which would make a one-shot repeat.
        settings.loop = false;
        device.Change(shot.voice, settings);
    }
}

void AudioSource::Play() {
    if (!m_clip) {
        return;
    }
    // Without this the old voice would play on with its id lost. One-shots are not touched.
    Stop();
    m_voice = Device().Play(m_clip, VoiceSettings());
}

void AudioSource::Stop() {
    if (m_voice != 0) {
        Device().Stop(m_voice);
        m_voice = 0;
    }
}

bool AudioSource::IsPlaying() const {
    // m_voice keeps its id after a clip ends by itself, so the device has to be asked.
    return m_voice != 0 && Device().IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    AudioVoiceSettings settings = VoiceSettings(volumeScale);
    settings.loop = false;
    const AudioVoiceId voice = Device().Play(clip, settings);
    if (voice != 0) {
        // Pruned here too, or the list would grow for as long as no setter is called.
        std::erase_if(m_oneShots, [&](const OneShot& shot) { return !Device().IsPlaying(shot.voice); });
        m_oneShots.push_back({voice, volumeScale});
    }
}

void AudioSource::OnDisable() {
    Stop();
    for (const OneShot& shot : m_oneShots) {
        Device().Stop(shot.voice);
    }
    m_oneShots.clear();
}

void AudioSource::OnDestroyed() {
    Stop();
}

// "m_clip": an AudioClip asset.
void AudioSource::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // Content values pass through the same setters as code: a volume of 2 becomes 1, a pitch of 20
    // is ignored.
    registry.Register<AudioSource>("Tidora.Audio.AudioSource", "Tidora.Audio")
        .Property(
            "m_clip",
            [](const AudioSource& s) {
                return AssetRef<AudioClip>{{}, s.m_clip};
            },
            [](AudioSource& s, AssetRef<AudioClip> clip) { s.SetClip(std::move(clip.value)); })
        .Property("m_pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("m_volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("m_loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("m_mute", &AudioSource::Mute, &AudioSource::SetMute);
    components.Add<AudioSource>(registry);
}

}  // namespace tidora
