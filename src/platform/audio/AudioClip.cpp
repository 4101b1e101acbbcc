#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/log/Log.h"

// The Vorbis decoder is compiled here only; nothing else needs its symbols.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace tidora {

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

std::shared_ptr<AudioClip> Bad(const std::string& name, const std::string& why) {
    Log::ErrorFormat("Audio clip {0}: {1}", name, why);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 44100),
      m_channels(channels == 2 ? 2 : 1),
      m_samples(std::move(samples)) {
    m_samples.resize(m_samples.size() / static_cast<size_t>(m_channels) * static_cast<size_t>(m_channels));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Bad(name, "not a WAV file");
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = ReadU32(chunk + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE && size >= 40) {
                format = ReadU16(chunk + 32);  // the sub-format of an extensible header
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a truncated file keeps what it has
            break;
        }
        if (size > available) {
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (!data) {
        return Bad(name, "WAV file without fmt or data chunk");
    }
    if ((channels != 1 && channels != 2) || rate <= 0 || rate > 384000) {
        return Bad(name, "WAV file with unsupported channels or sample rate");
    }
    std::vector<int16_t> samples;
    if (format == 1 && bits == 16) {
        samples.resize(dataSize / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(ReadU16(data + i * 2));
    } else if (format == 1 && bits == 8) {
        samples.resize(dataSize);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
    } else if (format == 3 && bits == 32) {
        samples.resize(dataSize / 4);
        for (size_t i = 0; i < samples.size(); ++i) {
            float value;
            const uint32_t raw = ReadU32(data + i * 4);
            std::memcpy(&value, &raw, 4);
            value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
            samples[i] = static_cast<int16_t>(value * 32767);
        }
    } else {
        return Bad(name, Log::Format("WAV encoding {0} with {1} bits is not supported", format, bits));
    }
    return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return Bad(name, "OGG file too large");
    }
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) {
        return Bad(name, Log::Format("not a readable OGG Vorbis file (error {0})", error));
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels >= 2 ? 2 : 1;
    std::vector<int16_t> samples;
    std::vector<int16_t> block(4096 * static_cast<size_t>(channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + frames * channels);
    }
    stb_vorbis_close(vorbis);
    return std::make_shared<AudioClip>(name, static_cast<int>(info.sample_rate), channels,
                                       std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return FromOgg(bytes, name);
    }
    return FromWav(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Bad(path, "file cannot be read");
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return Decode(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, int sampleRate, float amplitude) {
    const size_t count = static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate));
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<int16_t>(std::sin(phase) * amplitude * 32767);
    }
    return std::make_shared<AudioClip>(Log::Format("tone {0} Hz", frequency), sampleRate, 1,
                                       std::move(samples));
}

std::vector<uint8_t> AudioClip::ToWav() const {
    std::vector<uint8_t> out;
    const uint32_t dataSize = static_cast<uint32_t>(m_samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutU32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(m_channels));
    PutU32(out, static_cast<uint32_t>(m_sampleRate));
    PutU32(out, static_cast<uint32_t>(m_sampleRate * m_channels * 2));
    PutU16(out, static_cast<uint16_t>(m_channels * 2));
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataSize);
    for (int16_t s : m_samples)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace tidora
