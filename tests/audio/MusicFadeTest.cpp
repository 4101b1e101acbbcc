// Listens through OpenAL Soft's loopback device, which mixes into memory, to a music change.
#if TIDORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioFixture.h"
#include "backends/audio/OpenAlAudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace tidora {
namespace {

constexpr int FRAME_SAMPLES = 44100 / 60;

// The root mean square of the left channel.
double Level(const std::vector<float>& stereo) {
    double sum = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        sum += stereo[i] * stereo[i];
    }
    return stereo.empty() ? 0 : std::sqrt(sum / (stereo.size() / 2));
}

// Rising zero crossings a second, on the left channel.
double Frequency(const std::vector<float>& stereo) {
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        crossings += stereo[i - 2] < 0 && stereo[i] >= 0 ? 1 : 0;
    }
    return crossings * 44100.0 / (stereo.size() / 2);
}

class MusicFadeTest : public test::AudioFixture {
protected:
    void SetUp() override {
        if (!device.IsAvailable()) {
            GTEST_SKIP() << "OpenAL Soft's loopback device is not available here";
        }
        Build(&device);
    }
    // One frame of the game and the sound it made: (seconds since the change, level, volume).
    struct Sample {
        double t;
        double level;
        float volume;
    };
    Sample Frame(double t) {
        loop.RunFrame();
        return {t, Level(device.Render(FRAME_SAMPLES)), manager->MusicSource()->Volume()};
    }

    OpenAlAudioDevice device{OpenAlAudioDevice::Loopback{44100}};
};

TEST_F(MusicFadeTest, AChangeWithAOneSecondFadeFadesOutThenInToTheTableVolume) {
    manager->PlayMusic("ToneA", 0);
    for (int i = 0; i < 10; ++i) {
        Frame(0);
    }
    const std::vector<float> before = device.Render(FRAME_SAMPLES * 6);
    const double full = Level(before) / 0.8;  // the level of a tone at volume 1
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(Frequency(before), 440, 10);

    manager->PlayMusic("ToneB", 1);
    std::vector<Sample> heard;
    for (int i = 1; i <= 150; ++i) {
        heard.push_back(Frame(i / 60.0));
    }
    // What is heard follows the volume, frame by frame.
    for (const Sample& s : heard) {
        EXPECT_NEAR(s.level / full, s.volume, 0.04) << "at " << s.t << " s";
    }
    const auto at = [&](double t) { return heard[static_cast<size_t>(std::lround(t * 60)) - 1]; };
    EXPECT_NEAR(at(0.5).level / full, 0.8 * 0.5, 0.05) << "half way out";
    EXPECT_LT(at(1.0).level / full, 0.05) << "silent between the two";
    EXPECT_NEAR(at(1.5).level / full, 0.5 * 0.5, 0.05) << "half way in";
    EXPECT_NEAR(at(2.2).level / full, 0.5, 0.03) << "at the table volume";
    EXPECT_FLOAT_EQ(heard.back().volume, 0.5f);
    // Down all the way, then up all the way: no step back on either side.
    for (size_t i = 1; i < heard.size(); ++i) {
        if (heard[i].t <= 0.95) {
            EXPECT_LE(heard[i].volume, heard[i - 1].volume) << heard[i].t;
        } else if (heard[i].t >= 1.1) {
            EXPECT_GE(heard[i].volume, heard[i - 1].volume) << heard[i].t;
        }
    }
    EXPECT_NEAR(Frequency(device.Render(FRAME_SAMPLES * 6)), 660, 10);
    EXPECT_EQ(manager->RunningMusicChange(), nullptr);
}

}  // namespace
}  // namespace tidora

#endif
