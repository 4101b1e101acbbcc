#pragma once

#include <cstdint>
#include <memory>

namespace tidora {

class AudioClip;

// How one playing sound is heard.
struct AudioVoiceSettings {
    float pitch = 1;   // playback speed; 2 is an octave up
    float volume = 1;  // 0..1, already 0 when muted
    bool loop = false;
    constexpr bool operator==(const AudioVoiceSettings&) const = default;
};

using AudioVoiceId = uint64_t;  // 0: no voice

// A sound output: plays clips as voices. The window backend implements it on the sound card;
// tests use a recording one. An engine without a device plays on a silent one.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // False when there is no sound output (the game then runs silent).
    virtual bool IsAvailable() const = 0;
    // Starts a voice; 0 when it cannot play.
    virtual AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                              const AudioVoiceSettings& settings) = 0;
    virtual void Change(AudioVoiceId voice, const AudioVoiceSettings& settings) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    // False once a voice has ended (or was stopped, or never started).
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    // The device's own mute switch, where the platform has one.
    virtual bool IsDeviceMuted() const { return false; }
};

// No sound output: nothing plays.
class SilentAudioDevice final : public IAudioDevice {
public:
    bool IsAvailable() const override { return false; }
    AudioVoiceId Play(const std::shared_ptr<const AudioClip>&, const AudioVoiceSettings&) override {
        return 0;
    }
    void Change(AudioVoiceId, const AudioVoiceSettings&) override {}
    void Stop(AudioVoiceId) override {}
    bool IsPlaying(AudioVoiceId) const override { return false; }
};

}  // namespace tidora
