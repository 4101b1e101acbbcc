// The game's sounds as a player hears them: what the shipped files hold, checked for what would
// sound wrong, and compared with what their recipes render.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "audio/AudioClips.h"
#include "audio/AudioDatabase.h"
#include "audio/AudioManagerTypes.h"
#include "audio/SoundRecipe.h"
#include "audio/SoundSynthesizer.h"
#include "core/modules/CatalogDataAssets.h"
#include "core/modules/ConfigAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeRegistry.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// The environment variable wins; the path compiled in serves when it is not set.
std::filesystem::path Assets() {
    const char* assets = std::getenv("TIDORA_ASSETS");
    return assets ? assets : TIDORA_DEFAULT_ASSETS;
}

// Dividing by 32768 maps the 16-bit range onto -1 up to just below 1, so -32768 gives exactly -1.
std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> samples(clip.Samples().size());
    std::transform(clip.Samples().begin(), clip.Samples().end(), samples.begin(),
                   [](int16_t s) { return s / 32768.0f; });
    return samples;
}

// Turns an amplitude into decibels relative to full scale: 0.5 gives about -6. Silence has no
// logarithm, so it is given -120.
double Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -120;
}

// The loudest 100 ms (the whole sound when it is shorter), as RMS in dBFS.
double Loudness(const std::vector<float>& samples, int rate) {
    // At 44100 Hz the window is 4410 samples. One running sum slides along the sound, so a sample
    // is added once and taken off at most once, instead of summing every window afresh.
    const size_t window = std::min(samples.size(), static_cast<size_t>(rate / 10));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        // Once past the first window, the sample that falls out is subtracted: at i == window that
        // is samples[0], leaving 1 to window.
        if (i >= window) {
            sum -= samples[i - window] * samples[i - window];
        }
        // Windows that are not yet full are passed over, since dividing them by the full length
        // would understate them.
        if (i + 1 >= window) {
            loudest = std::max(loudest, sum / window);
        }
    }
    // An empty sound never enters the loop and comes out as -120.
    return Decibels(std::sqrt(loudest));
}

float LargestStep(const std::vector<float>& samples, size_t from, size_t to) {
    float largest = 0;
    // Starts no earlier than 1, because a step needs the sample before it.
    for (size_t i = std::max<size_t>(from, 1); i < to && i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

class ShippedSoundsTest : public test::EngineTest {
protected:
    std::vector<SoundRecipe> recipes = SoundRecipe::LoadFolder((Assets() / "sounds" / "recipes").string());
};

TEST_F(ShippedSoundsTest, EverySoundIsWhatItsRecipeRendersWithoutClippingClicksOrJumpsInLoudness) {
    ASSERT_EQ(recipes.size(), 11u) << "ten effects and the music";
    std::map<std::string, double> effectLoudness;
    for (const SoundRecipe& recipe : recipes) {
        SCOPED_TRACE(recipe.name);
        const std::shared_ptr<AudioClip> shipped = AudioClip::LoadFile((Assets() / recipe.output).string());
        ASSERT_NE(shipped, nullptr);
        ASSERT_EQ(shipped->Channels(), 1);
        const std::vector<float> heard = Samples(*shipped);
        // The render goes through a clip as well, so it is rounded to 16 bits like the shipped
        // sound and the two can be compared exactly.
        const std::vector<float> rendered = Samples(*SoundSynthesizer::Render(recipe).ToClip(recipe.name));
        // Stops the test here on a mismatch, as the loop below reads both with one index.
        ASSERT_EQ(heard.size(), rendered.size()) << "the shipped file is not what the recipe renders";
        double signal = 0, difference = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            signal += rendered[i] * rendered[i];
            difference += (heard[i] - rendered[i]) * (heard[i] - rendered[i]);
        }
        // Signal to error as a ratio of energies: 20 dB means the error holds a hundredth of the
        // render's energy. 999 stands for no difference at all, where the division would be by
        // zero.
        const double fidelity = difference > 0 ? 10 * std::log10(signal / difference) : 999;
        if (recipe.output.ends_with(".wav")) {
            EXPECT_EQ(heard, rendered) << "a WAV holds the render exactly";
        } else {
            EXPECT_GT(fidelity, 20) << "the OGG file is far from its render";
        }

        float peak = 0;
        for (float s : heard) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LT(peak, 0.95f) << "clips";
        const double loudness = Loudness(heard, shipped->SampleRate());
        const size_t near = static_cast<size_t>(shipped->SampleRate() / 200);  // 5 ms
        if (recipe.loop) {
            // The seam: the step from the last sample to the first is no larger than the wave's
            // own steps around it.
            const float seam = std::abs(heard.front() - heard.back());
            const float around =
                std::max(LargestStep(heard, 1, near), LargestStep(heard, heard.size() - near, heard.size()));
            // With steps of up to 0.02 near the seam, a jump of 0.031 still passes; the added
            // 0.001 leaves room where the wave is almost still.
            EXPECT_LE(seam, 1.5f * around + 1e-3f) << "a click where the loop starts again";
            EXPECT_GE(shipped->Length(), 20);
            EXPECT_LE(shipped->Length(), 40);
            std::cout << recipe.name << ": " << shipped->Length() << " s loop, peak " << Decibels(peak)
                      << " dBFS, loudest 100 ms " << loudness << " dBFS, seam step " << seam
                      << " (steps around it up to " << around << "), OGG fidelity " << fidelity << " dB\n";
        } else {
            // 0.002 is about 65 of the 32768 levels on one side of zero, so the sound begins and
            // ends next to silence.
            EXPECT_LT(std::abs(heard.front()), 0.002f) << "a click at the start";
            EXPECT_LT(std::abs(heard.back()), 0.002f) << "a click at the end";
            effectLoudness[recipe.name] = loudness;
            std::cout << recipe.name << ": " << shipped->Length() << " s, peak " << Decibels(peak)
                      << " dBFS, loudest 100 ms " << loudness << " dBFS, first/last sample " << heard.front()
                      << " / " << heard.back() << "\n";
        }
    }
    // Looping sounds are left out of this map, and two effects of one name would share an entry.
    // The check also makes sure there is something for the two iterators below to point at.
    ASSERT_EQ(effectLoudness.size(), 10u);
    const auto [quietest, loudest] =
        std::minmax_element(effectLoudness.begin(), effectLoudness.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; });
    std::cout << "effects' loudness from " << quietest->second << " (" << quietest->first << ") to "
              << loudest->second << " dBFS (" << loudest->first << ")\n";
    EXPECT_LE(loudest->second - quietest->second, 4.0) << "effects differ in loudness by more than a few dB";
}

TEST_F(ShippedSoundsTest, TheAudioTableNamesEverySoundOfTheCatalogueWithTheStandardEntriesFirst) {
    TypeRegistry types;
    ComponentTypes components;
    RegisterAudioManagerTypes(types, components);
    const AssetCatalog catalog = AssetCatalog::Load(Assets());
    const std::shared_ptr<AudioDatabase> table =
        CatalogDataAssets(catalog, types).ReadByName<AudioDatabase>("Audio.AudioDatabase");
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->audioClips.size(), 2u);
    // The enum's values are used as positions, so moving one of these entries in the table would
    // make them name another sound.
    EXPECT_EQ(table->audioClips[static_cast<int>(AudioClips::MusicIngame)].audioClipName, "MusicIngame");
    EXPECT_EQ(table->audioClips[static_cast<int>(AudioClips::SfxBtn)].audioClipName, "SfxBtn");
    // Works as a list to tick off: each table entry has to find its location here and then removes
    // it, so a location named twice fails the second time, and what is left over has no entry.
    std::vector<std::string> outputs;
    for (const SoundRecipe& recipe : recipes) {
        outputs.push_back(recipe.output);
    }
    for (const AudioConfig& entry : table->audioClips) {
        SCOPED_TRACE(entry.audioClipName);
        const CatalogEntry* asset = catalog.FindByKey(entry.audioClip.Key());
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->kind, ContentKind::AudioClip);
        EXPECT_NE(std::find(outputs.begin(), outputs.end(), asset->location), outputs.end())
            << "a sound that no recipe makes";
        EXPECT_GT(entry.volume, 0);
        EXPECT_LE(entry.volume, 1);
        std::erase(outputs, asset->location);
    }
    EXPECT_TRUE(outputs.empty()) << "a rendered sound that the table does not name";
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
