#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tidora {

// How one of the game's sounds is made: a few instruments and the notes they play, kept as a short
// text file under assets/sounds/recipes and rendered by the SoundSynthesizer into the file the
// audio table names. In content:
//
//   {"output": "sounds/ButtonClick.wav", "length": 0.09, "loudness": -18,
//    "instruments": {"pop": {"wave": "sine", "attack": 0.002, "decay": 0.05, "release": 0.01,
//                            "sweep": {"ratio": 0.5, "time": 0.04}}},
//    "tracks": [{"instrument": "pop", "notes": "1100/0.06"}]}
//
// A track's notes are tokens "<pitch>/<beats>" played one after the other: the pitch is a note
// name (C4, F#5, Bb3), a frequency in hertz, several pitches joined by "+" (a chord), or "r" (a
// rest). A beat lasts 60 / tempo seconds (one second at the default tempo of 60).
struct SoundRecipe {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Partial {
        double ratio = 1;  // of the note's frequency
        double level = 1;
    };

    struct Instrument {
        Wave wave = Wave::Sine;
        // Envelope, seconds: a smooth rise, then a fall towards `sustain` (about -35 dB of the way
        // after `decay`), held while the note lasts, then a smooth fall to silence over `release`.
        double attack = 0.005;
        double decay = 0.2;
        double sustain = 0;
        double release = 0.02;
        // Pitch glide: the frequency moves to `ratio` times itself over `time` seconds.
        double sweepRatio = 1;
        double sweepTime = 0;
        // Extra sine partials over the wave (bells, marimbas).
        std::vector<Partial> partials;
        // One-pole low-pass filter; 0 leaves the wave as it is.
        double lowpass = 0;
        // Vibrato depth as a fraction of the frequency, and its rate in hertz.
        double vibratoDepth = 0;
        double vibratoRate = 5;
    };

    struct Note {
        std::vector<double> frequencies;  // empty: a rest
        double beats = 0;
    };

    struct Track {
        std::string instrument;
        double level = 1;
        double startBeat = 0;
        int repeat = 1;
        std::vector<Note> notes;
    };

    std::string name;    // for the log; the recipe file's name without its extension
    std::string output;  // the file written, relative to the assets folder (.wav or .ogg)
    int sampleRate = 44100;
    double length = 1;      // seconds
    double loudness = -18;  // dBFS of the loudest 50 ms, which the render is scaled to
    double tempo = 60;      // beats a minute
    bool loop = false;      // the end runs on into the start: notes ringing past it wrap around
    unsigned seed = 1;      // of the noise
    std::vector<std::pair<std::string, Instrument>> instruments;
    std::vector<Track> tracks;

    const Instrument* FindInstrument(const std::string& instrument) const;

    // Reads a recipe from its text. Every problem is logged with the recipe's name; a recipe that
    // cannot be played (no tracks, an unknown instrument, a bad note) gives none.
    static std::optional<SoundRecipe> Parse(const std::string& text, const std::string& name);
    static std::optional<SoundRecipe> LoadFile(const std::string& path);
    // Every recipe (*.json) of a folder, in file name order; those that cannot be read are logged
    // and left out.
    static std::vector<SoundRecipe> LoadFolder(const std::string& folder);

    // The frequency of a note name such as "A4" (440) or "C#5"; none for anything else.
    static std::optional<double> NoteFrequency(const std::string& note);
};

}  // namespace tidora
