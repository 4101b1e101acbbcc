#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tidora {

// A decoded sound: 16-bit samples, interleaved when stereo. Clips are immutable and shared; a
// sound device keeps its own copy of the samples per clip.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    size_t FrameCount() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate); }

    // Caps on what a decoder accepts, checked before decoding where the file's header allows.
    static constexpr size_t MAX_FILE_BYTES = 128u * 1024u * 1024u;  // ten minutes of 48 kHz stereo WAV
    static constexpr long MAX_SAMPLE_RATE = 192000;
    static constexpr size_t MAX_DECODED_FRAMES = 48000u * 600u;  // ten minutes at 48 kHz

    // Decoders. Anything that is not a well-formed file of the format, or exceeds the caps, gives
    // null and logs why. WAV: PCM 8/16-bit or 32-bit float, mono or stereo. OGG: Vorbis, mono or
    // stereo, decoded by libvorbisfile.
    static std::shared_ptr<AudioClip> FromWav(const std::vector<uint8_t>& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> FromOgg(const std::vector<uint8_t>& bytes, const std::string& name);
    // Chooses the decoder from the file's first bytes.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    // A sine tone, for tests and for the sound check.
    static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, int sampleRate = 44100,
                                           float amplitude = 0.5f);
    // The bytes of a 16-bit PCM WAV file of this clip.
    std::vector<uint8_t> ToWav() const;

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<int16_t> m_samples;
};

}  // namespace tidora
