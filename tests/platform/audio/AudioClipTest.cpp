/*
 * Checks AudioClip::Decode against real sound files and against damaged ones. Good files must come
 * out with the expected channels, rate and length and an audible tone. Most of the bad inputs are
 * made from one good OGG file, by patching its header, cutting it or flipping bits, and each must
 * give a null clip and one matching error. The log is shared within a test, so it is cleared
 * before each bad input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A file that cannot be opened gives an empty vector and no error, so a missing fixture shows up
// only in the checks that follow.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

int Loudest(const AudioClip& clip) {
    int loudest = 0;
    for (int16_t sample : clip.Samples()) {
        // Widened to int first, so that -32768 becomes 32768, which an int16_t cannot hold.
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

// The CRC of an Ogg page: polynomial 0x04C11DB7, not reflected, starting at zero.
uint32_t OggCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Without reflection each byte enters at the top of the register, and the bit shifted out
        // decides whether the polynomial is mixed in.
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// The file with its stream header's channel count and sample rate replaced, the page's checksum
// made good again, so that only the decoder's own checks can refuse it.
std::vector<uint8_t> WithStreamFormat(std::vector<uint8_t> bytes, uint8_t channels, uint32_t rate) {
    // Byte 26 counts the entries of the segment table that starts at byte 27, and those entries
    // add up to the size of the page body. With one segment of 30 bytes the page is 27 + 1 + 30 =
    // 58 bytes. The input must hold this whole first page.
    const size_t segments = bytes[26];
    size_t pageSize = 27 + segments;
    for (size_t i = 0; i < segments; ++i) {
        pageSize += bytes[27 + i];
    }
    uint8_t* header = bytes.data() + 27 + segments;  // 0x01 "vorbis" version channels rate ...
    header[11] = channels;
    for (int i = 0; i < 4; ++i) {
        header[12 + i] = static_cast<uint8_t>(rate >> (8 * i));
    }
    // The checksum is computed with its own four bytes as zeros, so they are cleared first and
    // filled in afterwards, lowest byte first.
    std::fill(bytes.begin() + 22, bytes.begin() + 26, 0);
    const uint32_t crc = OggCrc(bytes.data(), pageSize);
    for (int i = 0; i < 4; ++i) {
        bytes[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    return bytes;
}

class AudioClipDecodingTest : public test::EngineTest {};

TEST_F(AudioClipDecodingTest, OggAndWavFilesDecodeToTheirFormatAndSound) {
    struct Case {
        const char* file;
        int channels;
        int rate;
        float seconds;
    };
    const Case cases[] = {
        {"mono-tone.ogg", 1, 22050, 0.05f},
        {"stereo-tone.ogg", 2, 44100, 0.03f},
        {"mono-8bit.wav", 1, 8000, 0.025f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::shared_ptr<AudioClip> clip = AudioClip::Decode(Fixture(c.file), c.file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_NEAR(clip->Length(), c.seconds, 0.002f);
        EXPECT_GT(Loudest(*clip), 5000) << "a tone, not silence";
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(AudioClipDecodingTest, OggFilesOutsideTheCapsOrBrokenAreRefusedAndLogged) {
    const std::vector<uint8_t> ogg = Fixture("mono-tone.ogg");
    ASSERT_GT(ogg.size(), 100u);
    // Ends two bytes after the 58-byte first page, so the stream header is whole but the headers
    // after it are missing.
    std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> garbage = ogg;
    // Starts past the stream header, so the channel count and rate stay valid and the damage lies
    // behind them.
    for (size_t i = 200; i < garbage.size(); i += 3) {
        garbage[i] ^= 0x5A;
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"six channels", WithStreamFormat(ogg, 6, 22050), "not supported"},
        {"a rate of a million", WithStreamFormat(ogg, 1, 1000000), "not supported"},
        {"cut inside the headers", headerOnly, "not a readable OGG"},
        {"damaged setup", garbage, "OGG"},
        // Found by fuzzing: searching this file for its streams leaked inside the decoder library.
        {"malformed chain", Fixture("malformed-chain.ogg"), "OGG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(AudioClip::Decode(c.bytes, "sound.ogg"), nullptr);
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // A file cut short in its audio keeps what it has.
    std::vector<uint8_t> cut(ogg.begin(), ogg.end() - 60);
    log.Clear();
    const std::shared_ptr<AudioClip> clip = AudioClip::Decode(cut, "cut.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(clip->FrameCount(), AudioClip::Decode(ogg, "whole.ogg")->FrameCount());
}

}  // namespace
}  // namespace tidora
