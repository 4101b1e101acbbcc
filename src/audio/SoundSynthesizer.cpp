/*
 * Renders a recipe by adding every note into one buffer of doubles and then finishing the buffer
 * as a whole. Render walks the tracks and calls AddVoice for each frequency of each note; AddVoice
 * combines oscillator, partials, filter and envelope sample by sample and lengthens the buffer for
 * notes that ring on. The finishing steps depend on their order: the tail is wrapped or cut, the
 * ends are faded, and only then is loudness measured and the gain applied. One noise generator
 * serves all voices, so adding or moving a noise note changes the noise of those after it.
 */
#include "audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace tidora {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// The shortest release a note gets: anything shorter would end it with a click.
constexpr double MIN_RELEASE = 0.003;
// Harmonics cost one sine each per sample, so this caps the work for low notes, where many more
// would fit below the limit.
constexpr int MAX_HARMONICS = 12;

// A small, fast generator of white noise, the same on every machine.
class Noise {
public:
    // The shifts and exclusive-ors of Next would keep a state of zero at zero for ever, so seed 0
    // is replaced by a fixed non-zero value.
    explicit Noise(unsigned seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state;
};

// The envelope's level `t` seconds into a note whose key is held for `held` seconds.
double Envelope(const SoundRecipe::Instrument& instrument, double held, double release, double t) {
    // Also evaluated at `held` for the release, which therefore starts from the level actually
    // reached, even when the key is let go during the attack. After one `decay` the exponential is
    // exp(-4), about 0.018.
    const auto rising = [&](double at) {
        if (at < instrument.attack) {
            return 0.5 - 0.5 * std::cos(std::numbers::pi * at / instrument.attack);
        }
        return instrument.sustain +
               (1 - instrument.sustain) * std::exp(-4 * (at - instrument.attack) / instrument.decay);
    };
    if (t < held) {
        return rising(t);
    }
    const double r = (t - held) / release;
    return r >= 1 ? 0 : rising(held) * (0.5 + 0.5 * std::cos(std::numbers::pi * r));
}

// One period of the wave at `phase`, band-limited below `nyquist`.
double Wave(SoundRecipe::Wave wave, double phase, double frequency, double nyquist) {
    using W = SoundRecipe::Wave;
    if (wave == W::Sine) {
        return std::sin(phase);
    }
    double sum = 0;
    // Harmonics at or above the limit are left out, since they would fold back as false tones.
    // With a limit of 19845 Hz, a 3000 Hz note keeps six, up to 18000 Hz.
    for (int k = 1; k <= MAX_HARMONICS && k * frequency < nyquist; ++k) {
        switch (wave) {
            case W::Square:
                if (k % 2 == 1) {
                    sum += std::sin(k * phase) / k * (4 / std::numbers::pi);
                }
                break;
            case W::Saw:
                sum += (k % 2 == 1 ? 1 : -1) * std::sin(k * phase) / k * (2 / std::numbers::pi);
                break;
            case W::Triangle:
                if (k % 2 == 1) {
                    // The odd harmonics of a triangle alternate in sign: k / 2 is 0, 1, 2 for k =
                    // 1, 3, 5, which gives plus, minus, plus.
                    sum += ((k / 2) % 2 == 0 ? 1 : -1) * std::sin(k * phase) / (k * k) *
                           (8 / (std::numbers::pi * std::numbers::pi));
                }
                break;
            default:
                break;
        }
    }
    return sum;
}

// Adds one voice of `instrument` at `frequency`, starting at sample `start`, into `mix`.
void AddVoice(const SoundRecipe::Instrument& instrument, double frequency, double held, double level,
              size_t start, int sampleRate, Noise& noise, std::vector<double>& mix) {
    const double release = std::max(instrument.release, MIN_RELEASE);
    const size_t count = static_cast<size_t>(std::ceil((held + release) * sampleRate));
    // The buffer may grow past the sound's length here. Render needs that tail to wrap a loop and
    // cuts it off otherwise.
    if (start + count > mix.size()) {
        mix.resize(start + count, 0.0);
    }
    const double nyquist = sampleRate * 0.45;
    // The share of the distance to the new value that the filter covers per sample. 1000 Hz at a
    // rate of 44100 gives about 0.133; a share of 1 passes the value through unchanged.
    const double smoothing =
        instrument.lowpass > 0 ? 1 - std::exp(-TWO_PI * instrument.lowpass / sampleRate) : 1;
    double phase = 0;
    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double f = frequency;
        if (instrument.sweepTime > 0) {
            // The glide is even in pitch, not in hertz. With 1100 Hz, ratio 0.5 and time 0.04, the
            // frequency is about 778 Hz at 0.02 s and stays at 550 Hz from 0.04 s on.
            f *= std::pow(instrument.sweepRatio, std::min(t / instrument.sweepTime, 1.0));
        }
        if (instrument.vibratoDepth > 0) {
            f *= 1 + instrument.vibratoDepth * std::sin(TWO_PI * instrument.vibratoRate * t);
        }
        double value = instrument.wave == SoundRecipe::Wave::Noise ? noise.Next()
                                                                   : Wave(instrument.wave, phase, f, nyquist);
        for (const SoundRecipe::Partial& partial : instrument.partials) {
            if (partial.ratio * f < nyquist) {
                value += partial.level * std::sin(partial.ratio * phase);
            }
        }
        filtered += smoothing * (value - filtered);
        mix[start + i] += level * Envelope(instrument, held, release, t) * filtered;
        // The phase is summed step by step, because computing it as frequency times time would
        // make it jump whenever sweep or vibrato changes the frequency.
        phase += TWO_PI * f / sampleRate;
    }
}

// The loudest mean square over any window of `window` samples.
double LoudestMeanSquare(const std::vector<double>& samples, size_t window) {
    // A sound shorter than the window is measured over its own length; the lower bound of 1 keeps
    // the division valid for an empty one.
    window = std::clamp<size_t>(window, 1, std::max<size_t>(samples.size(), 1));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        // Keeps a running sum by dropping the sample that leaves the window, so the cost does not
        // grow with the window's size.
        if (i >= window) {
            sum -= samples[i - window] * samples[i - window];
        }
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return loudest;
}

}  // namespace

std::shared_ptr<AudioClip> SynthesizedSound::ToClip(const std::string& name) const {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the conversion, so the result stays within -32767..32767 and
        // cannot overflow 16 bits.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_shared<AudioClip>(name, sampleRate, 1, std::move(pcm));
}

SynthesizedSound SoundSynthesizer::Render(const SoundRecipe& recipe) {
    const int rate = recipe.sampleRate;
    const size_t length = static_cast<size_t>(std::llround(recipe.length * rate));
    const double beat = 60.0 / recipe.tempo;
    std::vector<double> mix(length, 0.0);
    Noise noise(recipe.seed);
    for (const SoundRecipe::Track& track : recipe.tracks) {
        const SoundRecipe::Instrument* instrument = recipe.FindInstrument(track.instrument);
        if (instrument == nullptr) {
            continue;
        }
        double at = track.startBeat;
        for (int pass = 0; pass < track.repeat; ++pass) {
            for (const SoundRecipe::Note& note : track.notes) {
                // `at` counts beats from the start of the sound and is rounded afresh for each
                // note, so rounding errors do not add up. At tempo 120 a beat is 0.5 s, so beat 3
                // starts at sample 66150 at a rate of 44100.
                const size_t start = static_cast<size_t>(std::llround(at * beat * rate));
                at += note.beats;
                if (start >= length) {
                    continue;  // past the end of the sound
                }
                // A chord shares the track's level, so that it is about as loud as one note.
                const double level =
                    note.frequencies.empty() ? 0 : track.level / std::sqrt(double(note.frequencies.size()));
                // Nothing is heard of a note after the sound's length (a loop's tail longer than the
                // loop would only pile up on itself), so no note is held longer than that.
                const double held = std::min(note.beats * beat, recipe.length);
                for (double frequency : note.frequencies) {
                    AddVoice(*instrument, frequency, held, level, start, rate, noise, mix);
                }
            }
        }
    }
    if (recipe.loop) {
        for (size_t i = length; i < mix.size(); ++i) {
            // The modulo folds a tail longer than the loop round as often as needed. Targets lie
            // below `length` and sources at or above it, so nothing already wrapped is read again.
            mix[i % std::max<size_t>(length, 1)] += mix[i];
        }
    }
    mix.resize(length);
    if (!recipe.loop) {
        // At 44100 the fades take 44 and 132 samples. The very first and last samples become
        // exactly 0, which also hides the cut through notes still ringing.
        const size_t fadeIn = std::min(length, static_cast<size_t>(rate / 1000));
        const size_t fadeOut = std::min(length, static_cast<size_t>(rate * 3 / 1000));
        for (size_t i = 0; i < fadeIn; ++i) {
            mix[i] *= static_cast<double>(i) / fadeIn;
        }
        for (size_t i = 0; i < fadeOut; ++i) {
            mix[length - 1 - i] *= static_cast<double>(i) / fadeOut;
        }
    }

    SynthesizedSound sound;
    sound.sampleRate = rate;
    const double loudest =
        std::sqrt(LoudestMeanSquare(mix, static_cast<size_t>(LOUDNESS_WINDOW_SECONDS * rate)));
    double peak = 0;
    for (double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    // Silence has no level to scale from, so it keeps a gain of 1 and avoids a division by zero.
    if (loudest > 0) {
        // For -18 dB the target is about 0.126, so a loudest window of 0.25 gives a gain of about
        // 0.504. A peak above about 1.77 in the mix would then pass the ceiling, and the lower
        // gain leaves the sound quieter than the recipe asks.
        sound.gain = std::pow(10.0, recipe.loudness / 20) / loudest;
        if (peak * sound.gain > PEAK_CEILING) {
            sound.gain = PEAK_CEILING / peak;
            sound.peakLimited = true;
        }
    }
    sound.samples.resize(length);
    for (size_t i = 0; i < length; ++i) {
        sound.samples[i] = static_cast<float>(mix[i] * sound.gain);
    }
    return sound;
}

}  // namespace tidora
