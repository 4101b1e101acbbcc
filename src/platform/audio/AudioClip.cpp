/*
 * Turns WAV and OGG Vorbis bytes into 16-bit clips, synthesises sine tones and writes clips back
 * out as WAV. LoadFile reads a file and hands it to Decode, which picks FromOgg or FromWav by the
 * leading bytes; both check the size cap themselves, since Decode does not. A decoder ends either
 * in the constructor, which settles the final sample count, or in Bad, which logs the reason and
 * gives null. No state is shared between calls: the OGG reader lives on the stack of FromOgg.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string_view>

#include "platform/log/Log.h"

#include <vorbis/vorbisfile.h>

namespace tidora {

namespace {

// Consecutive gaps after which a stream counts as broken rather than damaged in places.
constexpr int MAX_HOLES = 64;

// WAV stores numbers low byte first, so they are put together by shifts, whatever the machine's
// byte order. The top byte is made unsigned before its shift, as 0x80 << 24 does not fit a signed
// int.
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
// A four-letter chunk tag. Byte by byte: inserting a literal list into the still empty vector
// makes the optimiser warn about a write past an allocation it has not sized yet.
void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag)
        out.push_back(static_cast<uint8_t>(c));
}

std::shared_ptr<AudioClip> Bad(const std::string& name, const std::string& why) {
    Log::ErrorFormat("Audio clip {0}: {1}", name, why);
    return nullptr;
}

// An OGG file in memory, read by libvorbisfile through these callbacks.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// Works like fread: hands over whole items only and returns their number, 0 at the end of the
// data. With 10 bytes left and a request for 5 items of 4, it copies 2 items and moves on by 8.
size_t MemoryRead(void* into, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) {
        return 0;
    }
    const size_t items = std::min(count, (file->size - file->at) / size);
    std::memcpy(into, file->data + file->at, items * size);
    file->at += items * size;
    return items;
}

// Read as a stream, front to back: without a seek function libvorbisfile does not search the file
// for its end and its chained streams, a path of its that leaks on malformed files.
const ov_callbacks MEMORY_CALLBACKS{MemoryRead, nullptr, nullptr, nullptr};

// Decodes the first logical stream of an opened file as 16-bit samples. The stream's header says
// its format, checked before decoding; the decoded length is capped as it grows.
std::shared_ptr<AudioClip> DecodeVorbis(OggVorbis_File& file, const std::string& name) {
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr) {
        return Bad(name, "OGG file without a stream header");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels < 1 || channels > 2 || rate < 1 || rate > AudioClip::MAX_SAMPLE_RATE) {
        return Bad(name, Log::Format(
                             "OGG stream of {0} channels at {1} Hz is not supported (mono or stereo, at most "
                             "{2} Hz)",
                             channels, rate, AudioClip::MAX_SAMPLE_RATE));
    }
    std::vector<int16_t> samples;
    // Counted in samples, not frames: stereo may reach 28,800,000 × 2 = 57,600,000.
    const size_t maxSamples = AudioClip::MAX_DECODED_FRAMES * static_cast<size_t>(channels);
    char block[16384];
    int holes = 0;
    for (;;) {
        int link = 0;
        // Asks for little-endian (0), two-byte (2), signed (1) samples. A full block holds 8192 of
        // them, but a call may return fewer; 0 means the end, negative values are errors.
        const long read = ov_read(&file, block, sizeof block, 0, 2, 1, &link);
        if (read == 0) {
            break;
        }
        // Gap number 64 fails this test and falls into the error below, as OV_HOLE is negative.
        if (read == OV_HOLE && ++holes < MAX_HOLES) {
            continue;  // a gap in the data: what follows still plays
        }
        if (read < 0) {
            return Bad(name, Log::Format("OGG stream cannot be decoded (error {0})", read));
        }
        // Tested before the block is stored, since a later stream may have another rate or channel
        // count than the ones read above.
        if (link != 0) {
            Log::WarningFormat("Audio clip {0}: only the first of the file's chained streams is played",
                               name);
            break;
        }
        const size_t count = static_cast<size_t>(read) / 2;
        if (samples.size() + count > maxSamples) {
            return Bad(name, Log::Format("OGG stream decodes to more than the {0} frames allowed",
                                         AudioClip::MAX_DECODED_FRAMES));
        }
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, block, count * 2);
    }
    return std::make_shared<AudioClip>(name, static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace

// Unusable values are replaced, not refused: the rate ends up positive and the channels 1 or 2, so
// FrameCount and Length never divide by zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 44100),
      m_channels(channels == 2 ? 2 : 1),
      m_samples(std::move(samples)) {
    // Drops a trailing partial frame, keeping the size a multiple of the channels: 5 stereo
    // samples become 5 / 2 * 2 = 4.
    m_samples.resize(m_samples.size() / static_cast<size_t>(m_channels) * static_cast<size_t>(m_channels));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() > MAX_FILE_BYTES) {
        return Bad(name, Log::Format("WAV file larger than {0} bytes", MAX_FILE_BYTES));
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Bad(name, "not a WAV file");
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Walks the chunks after the 12-byte RIFF header; the condition makes sure a whole tag and
    // size can be read.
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
            // The walk ends here, so the format has to come before the data; otherwise channels is
            // still 0 and the file is refused below.
            data = chunk + 8;
            dataSize = std::min(size, available);  // a truncated file keeps what it has
            break;
        }
        if (size > available) {
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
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
        // 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        samples.resize(dataSize);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
    } else if (format == 3 && bits == 32) {
        samples.resize(dataSize / 4);
        for (size_t i = 0; i < samples.size(); ++i) {
            float value;
            const uint32_t raw = ReadU32(data + i * 4);
            std::memcpy(&value, &raw, 4);
            // The cast below is undefined for values that do not fit, so floats are clamped first,
            // and NaN and infinity become silence. 0.5 gives 16383.
            value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
            samples[i] = static_cast<int16_t>(value * 32767);
        }
    } else {
        return Bad(name, Log::Format("WAV encoding {0} with {1} bits is not supported", format, bits));
    }
    return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() > MAX_FILE_BYTES) {
        return Bad(name, Log::Format("OGG file larger than {0} bytes", MAX_FILE_BYTES));
    }
    // Has to outlive `file`, which keeps a pointer to it for the read callback.
    MemoryFile memory{bytes.data(), bytes.size(), 0};
    OggVorbis_File file;
    const int opened = ov_open_callbacks(&memory, &file, nullptr, 0, MEMORY_CALLBACKS);
    if (opened < 0) {
        // A failed open has already released what it took.
        return Bad(name, Log::Format("not a readable OGG Vorbis file (error {0})", opened));
    }
    // DecodeVorbis returns from several places, so the file is released here, once for all of
    // them. The clip owns its samples and does not need the file any more.
    const std::shared_ptr<AudioClip> clip = DecodeVorbis(file, name);
    ov_clear(&file);
    return clip;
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
    // At most one byte more than allowed, so that a huge file is refused without reading it all.
    std::vector<uint8_t> bytes(MAX_FILE_BYTES + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, so the buffer is cut to what arrived. A file over the
    // cap keeps its extra byte, which makes the decoder refuse it.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return Decode(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, int sampleRate, float amplitude) {
    const size_t count = static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate));
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // Computed from the index rather than summed up, so rounding errors do not build up over a
        // long tone. For 441 Hz at a rate of 44100, one full turn takes 100 samples.
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<int16_t>(std::sin(phase) * amplitude * 32767);
    }
    return std::make_shared<AudioClip>(Log::Format("tone {0} Hz", frequency), sampleRate, 1,
                                       std::move(samples));
}

std::vector<uint8_t> AudioClip::ToWav() const {
    std::vector<uint8_t> out;
    const uint32_t dataSize = static_cast<uint32_t>(m_samples.size() * 2);
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(m_channels));
    PutU32(out, static_cast<uint32_t>(m_sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<uint32_t>(m_sampleRate * m_channels * 2));
    PutU16(out, static_cast<uint16_t>(m_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (int16_t s : m_samples)
        PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace tidora
