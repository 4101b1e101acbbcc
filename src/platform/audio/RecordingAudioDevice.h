#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioDevice.h"

namespace tidora {

// A sound device that plays nothing and remembers everything: each voice with its clip and its
// settings as they change. Voices end when `Advance` has moved past the clip's length at the
// voice's pitch (loops never end). For tests of whatever makes sounds.
class RecordingAudioDevice final : public IAudioDevice {
public:
    struct Voice {
        AudioVoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        AudioVoiceSettings settings;
        double played = 0;  // seconds of the clip played so far
        bool playing = true;
    };

    bool IsAvailable() const override { return true; }
    AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                      const AudioVoiceSettings& settings) override;
    void Change(AudioVoiceId voice, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    bool IsDeviceMuted() const override { return m_deviceMuted; }
    void SetDeviceMuted(bool muted) { m_deviceMuted = muted; }

    // Moves playback on by `seconds` of wall time.
    void Advance(double seconds);

    // Every voice started, in order.
    const std::vector<Voice>& Voices() const { return m_voices; }
    const Voice* Find(AudioVoiceId voice) const;
    size_t PlayingCount() const;

private:
    Voice* FindMutable(AudioVoiceId voice);

    std::vector<Voice> m_voices;
    AudioVoiceId m_next = 1;
    bool m_deviceMuted = false;
};

}  // namespace tidora
