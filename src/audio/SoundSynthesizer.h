#pragma once

#include <memory>
#include <vector>

#include "audio/SoundRecipe.h"

namespace tidora {

class AudioClip;

// One rendered sound: mono samples in -1..1.
struct SynthesizedSound {
    int sampleRate = 44100;
    std::vector<float> samples;
    double gain = 1;           // the scale that brought the mix to the recipe's loudness
    bool peakLimited = false;  // the loudness would have clipped: the gain was lowered to the ceiling

    // 16-bit samples, rounded: the same sound always gives the same clip.
    std::shared_ptr<AudioClip> ToClip(const std::string& name) const;
};

// Renders recipes into sound. Everything is computed in double precision from the recipe alone (the
// noise from its seed), so a recipe always renders to the same samples.
//
// What a player would hear as a fault is kept out by construction: every note rises and falls
// smoothly; a sound that does not loop fades in over 1 ms and out over 3 ms at its very ends; a
// loop's ringing notes wrap around into its start so the seam is continuous; the mix is scaled so
// its loudest 50 ms reach the recipe's loudness, but never beyond a peak of -1 dBFS.
class SoundSynthesizer {
public:
    static constexpr double PEAK_CEILING = 0.891;  // -1 dBFS
    static constexpr double LOUDNESS_WINDOW_SECONDS = 0.05;

    static SynthesizedSound Render(const SoundRecipe& recipe);
};

}  // namespace tidora
