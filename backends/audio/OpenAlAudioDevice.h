#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/IAudioDevice.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace tidora {

// Sound through OpenAL Soft: each voice is a source playing the clip's buffer with its own pitch,
// gain and loop flag. Buffers are made once per clip and kept while the clip lives.
//
// With no sound device the game runs silent after one warning. A loopback device renders into
// memory instead of a sound card, so tests can hear what was played.
class OpenAlAudioDevice final : public IAudioDevice {
public:
    // Opens the default output device.
    OpenAlAudioDevice();
    // A loopback device mixing to stereo float samples at `sampleRate` (see Render).
    struct Loopback {
        int sampleRate = 44100;
    };
    explicit OpenAlAudioDevice(Loopback loopback);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    bool IsAvailable() const override { return m_context != nullptr; }
    AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                      const AudioVoiceSettings& settings) override;
    void Change(AudioVoiceId voice, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;

    // Loopback only: mixes the next `frames` stereo frames (left, right interleaved).
    std::vector<float> Render(int frames);

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    void MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Apply(unsigned source, const AudioVoiceSettings& settings) const;
    void ReleaseFinished();

    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
    bool m_loopback = false;
    std::map<AudioVoiceId, Voice> m_voices;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::map<const AudioClip*, Buffer> m_buffers;
    AudioVoiceId m_next = 1;
};

}  // namespace tidora
