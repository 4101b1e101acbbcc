// Plays through OpenAL Soft's loopback device, which mixes into memory, and listens to the result.

#include "backends/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Checks an audio device by rendering samples on demand and measuring their pitch and loudness,
// with no speakers or real-time waiting. The fixture binds one scene source to the device, and
// each test sets that source up, plays it, then calls Render to move playback forward. Samples
// come back as interleaved stereo, which the two measuring helpers read.
constexpr int RATE = 44100;

// The frequency of the left channel, from its rising zero crossings.
double MeasuredFrequency(const std::vector<float>& stereo) {
    int crossings = 0;
    int first = -1, last = -1;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        // Strict on one side only, so a sample of exactly zero between a negative and a positive
        // one counts once.
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            const int frame = static_cast<int>(i / 2);
            first = first < 0 ? frame : first;
            last = frame;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods: crossings at frames 100, 200 and 300 give 2 * 44100 / 200
    // = 441 Hz. Fewer than two enclose none and give 0, which also avoids dividing by zero.
    return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(RATE) / (last - first);
}

float Peak(const std::vector<float>& stereo) {
    float peak = 0;
    for (float s : stereo) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

class OpenAlAudioDeviceTest : public test::EngineTest {
protected:
    void SetUp() override {
        if (!device.IsAvailable()) {
            // Skipping here also keeps the test body from running, where source would still be
            // null.
            GTEST_SKIP() << "OpenAL Soft's loopback device is not available here";
        }
        scenes.CreateScene("Test");
        source = &scenes.CreateObject("Sound").AddComponent<AudioSource>();
        source->SetDevice(&device);
    }

    OpenAlAudioDevice device{OpenAlAudioDevice::Loopback{RATE}};
    AudioSource* source = nullptr;
};

TEST_F(OpenAlAudioDeviceTest, SoundsPlayAtTheRequestedPitch) {
    const auto tone = AudioClip::Tone(440, 2, RATE);
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        source->SetClip(tone);
        source->SetPitch(pitch);
        source->Play();
        device.Render(1024);  // past the start of the voice
        // At pitch 2 the two-second clip lasts one second, so the tone still fills this
        // half-second window.
        const double measured = MeasuredFrequency(device.Render(RATE / 2));
        EXPECT_NEAR(measured, 440 * pitch, 440 * pitch * 0.02) << "pitch " << pitch;
        source->Stop();
    }
}

TEST_F(OpenAlAudioDeviceTest, VolumeAndMuteScaleWhatIsHeard) {
    source->SetClip(AudioClip::Tone(440, 2, RATE, 0.5f));
    source->SetLoop(true);
    source->Play();
    device.Render(2048);
    const float full = Peak(device.Render(4096));
    EXPECT_GT(full, 0.2f);  // a mono tone of 0.5 spread over two channels
    source->SetVolume(0.25f);
    device.Render(2048);
    EXPECT_NEAR(Peak(device.Render(4096)), full * 0.25f, full * 0.05f);
    source->SetMute(true);
    device.Render(2048);
    EXPECT_LT(Peak(device.Render(4096)), 1e-4f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(OpenAlAudioDeviceTest, ClipsEndUnlessTheyLoopAndOneShotsMix) {
    const auto blip = AudioClip::Tone(880, 0.05f, RATE);
    source->SetClip(blip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Twice the clip's length: 4410 frames against 2205.
    device.Render(RATE / 10);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    device.Render(RATE / 10);
    EXPECT_TRUE(source->IsPlaying());
    // Silences the looping blip, which would otherwise add to the peak measured below.
    source->SetLoop(false);
    source->Stop();

    source->PlayOneShot(AudioClip::Tone(300, 1, RATE));
    source->PlayOneShot(AudioClip::Tone(300, 1, RATE));
    device.Render(1024);
    // Two equal tones in step add up to about twice the peak of one (0.3 per channel).
    EXPECT_GT(Peak(device.Render(4096)), 0.45f);
}

}  // namespace
}  // namespace tidora
