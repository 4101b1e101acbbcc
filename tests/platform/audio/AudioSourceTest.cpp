/*
 * Drives an AudioSource against a recording device and reads back the voices and settings that
 * reached it, so no sound hardware is involved. A test moves playback on by advancing the device,
 * and finds voices by index, in the order they were started. A second fixture checks AudioClip
 * itself: a generated tone is written as WAV, read back, and then damaged in several ways.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSourceTest() {
        scenes.CreateScene("Test");
        engine.SetAudioDevice(&device);
        source = &scenes.CreateObject("Sound").AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { engine.SetAudioDevice(nullptr); }  // the device goes before the engine

    RecordingAudioDevice device;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> pop = AudioClip::Tone(660, 0.5f);
    std::shared_ptr<AudioClip> music = AudioClip::Tone(220, 2);
};

TEST_F(AudioSourceTest, PlaysItsClipWithPitchVolumeAndLoopAndChangesApplyAtOnce) {
    source->SetClip(music);
    source->SetPitch(1.5f);
    source->SetVolume(0.4f);
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_EQ(device.Voices()[0].clip, music);
    EXPECT_EQ(device.Voices()[0].settings, (AudioVoiceSettings{1.5f, 0.4f, true}));
    source->SetPitch(0.5f);
    // Mute sends the device a volume of 0 but leaves the source's own volume alone, so unmuting
    // brings 0.4 back without setting it again.
    source->SetMute(true);
    EXPECT_EQ(device.Voices()[0].settings, (AudioVoiceSettings{0.5f, 0.0f, true}));
    EXPECT_TRUE(source->IsPlaying()) << "muted sounds keep playing";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(device.Voices()[0].settings.volume, 0.4f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
    source->SetClip(pop);
    source->SetPitch(2);
    source->Play();
    // The 0.5 s clip at pitch 2 lasts 0.25 s, so 0.24 s is just before its end and 0.26 s just
    // after.
    device.Advance(0.24);
    EXPECT_TRUE(source->IsPlaying());
    device.Advance(0.02);
    EXPECT_FALSE(source->IsPlaying()) << "half a second at double speed ends after a quarter";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndFollowMute) {
    source->SetClip(music);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(pop, 0.5f);
    source->PlayOneShot(pop);
    ASSERT_EQ(device.Voices().size(), 3u);
    EXPECT_TRUE(source->IsPlaying());
    // A one-shot's volume is its own scale times the source's: 0.5 × 0.8 = 0.4. Voice 0 is the
    // clip, voices 1 and 2 are the one-shots.
    EXPECT_FLOAT_EQ(device.Voices()[1].settings.volume, 0.4f);
    EXPECT_FALSE(device.Voices()[1].settings.loop);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(device.Voices()[1].settings.volume, 0);
    EXPECT_FLOAT_EQ(device.Voices()[2].settings.volume, 0);
    source->Object().SetActive(false);
    EXPECT_EQ(device.PlayingCount(), 0u) << "a disabled source falls silent";
}

TEST_F(AudioSourceTest, BadValuesAreRefusedOrClamped) {
    source->SetPitch(2);
    // Zero, negative, too large and not-a-number pitches each leave the last good value of 2 in
    // place and log one warning.
    for (float bad : {0.0f, -1.0f, 100.0f, std::numeric_limits<float>::quiet_NaN()}) {
        source->SetPitch(bad);
        EXPECT_FLOAT_EQ(source->Pitch(), 2) << bad;
    }
    EXPECT_EQ(log.Count(LogSeverity::Warning), 4u);
    // Volume is clamped to 0..1 instead of refused. A NaN compares false with both bounds, so a
    // plain clamp would let it through; here it becomes 0.
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    source->Play();  // no clip: nothing
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingIsSilentAndSafe) {
    engine.SetAudioDevice(nullptr);
    // With no device set, AudioDevice() still returns an object, one that reports itself
    // unavailable, so callers need no null check.
    EXPECT_FALSE(engine.AudioDevice().IsAvailable());
    source->SetClip(pop);
    source->Play();
    source->PlayOneShot(pop);
    EXPECT_FALSE(source->IsPlaying());
}

class AudioClipTest : public test::EngineTest {};

TEST_F(AudioClipTest, WavRoundTripKeepsRateChannelsAndSamples) {
    const auto tone = AudioClip::Tone(440, 0.1f, 22050);
    const auto copy = AudioClip::FromWav(tone->ToWav(), "copy.wav");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->SampleRate(), 22050);
    EXPECT_EQ(copy->Channels(), 1);
    EXPECT_EQ(copy->Samples(), tone->Samples());
    EXPECT_NEAR(copy->Length(), 0.1f, 1e-3f);
}

TEST_F(AudioClipTest, DamagedFilesAreRefusedWithAReason) {
    std::vector<uint8_t> wav = AudioClip::Tone(440, 0.1f)->ToWav();
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 60);
    // A truncated data chunk keeps the samples that are there.
    const auto partial = AudioClip::FromWav(truncated, "cut.wav");
    ASSERT_TRUE(partial);
    // The header takes 44 bytes, which leaves 16 of the 60 for data: 8 samples of 2 bytes each.
    EXPECT_EQ(partial->Samples().size(), 8u);

    std::vector<uint8_t> badChannels = wav;
    // Byte 22 holds the channel count and bytes 16 to 19 the size of the format chunk, lowest byte
    // first, so the second copy claims 0x7FFFFFFF bytes, far beyond the end of the file.
    badChannels[22] = 7;
    std::vector<uint8_t> hugeChunk = wav;
    hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
    // The 36-byte cut ends right after the format chunk, before any data chunk, and the last entry
    // has the OGG signature but no valid page behind it.
    const std::vector<std::vector<uint8_t>> bad = {{},
                                                   {'R', 'I', 'F', 'F'},
                                                   std::vector<uint8_t>(wav.begin(), wav.begin() + 36),
                                                   badChannels,
                                                   hugeChunk,
                                                   {'O', 'g', 'g', 'S', 0, 0, 0, 0, 1, 2, 3}};
    for (const auto& bytes : bad) {
        log.Clear();
        EXPECT_FALSE(AudioClip::Decode(bytes, "bad")) << bytes.size();
        EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    }
}

}  // namespace
}  // namespace tidora
