/*
 * Turns recipe text into a checked SoundRecipe. LoadFolder gathers the .json files and sends each
 * through LoadFile, which reads a bounded amount and passes it to Parse. Parse fills a recipe
 * whose fields start at their defaults, reading instruments before tracks because each track's
 * instrument is looked up among those already stored. The first failed check logs one line through
 * Bad and gives up the whole recipe, so a half-filled one is never returned. The ranges enforced
 * here are what keep the synthesizer's divisions and buffer sizes within bounds.
 */
#include "audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace tidora {

namespace {

using Json = nlohmann::ordered_json;

// A recipe file is a few hundred bytes; anything far larger is not one.
constexpr size_t MAX_RECIPE_BYTES = 256 * 1024;
// Bounds the renderer's memory: 120 seconds at the highest rate of 96000 is 11,520,000 samples,
// about 92 MB as doubles. The limit is also written out in Parse's error text, so change both
// together.
constexpr double MAX_LENGTH_SECONDS = 120;

// Returns the empty result itself, so that a failing check can log and leave in a single return
// statement.
std::optional<SoundRecipe> Bad(const std::string& name, const std::string& why) {
    Log::ErrorFormat("Sound recipe {0}: {1}", name, why);
    return std::nullopt;
}

// A number member within [low, high]; the default when it is missing; false when it is there but
// not such a number.
bool ReadNumber(const Json& object, const char* member, double low, double high, double& value) {
    // `value` is written only after every check has passed. The caller's variable must therefore
    // hold the default beforehand, and it still holds it when the member is missing or refused.
    const auto found = object.find(member);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_number()) {
        return false;
    }
    const double read = found->get<double>();
    if (!std::isfinite(read) || read < low || read > high) {
        return false;
    }
    value = read;
    return true;
}

// Matches the exact lower-case names only. A new wave needs an entry here, its name in the error
// text of ReadInstrument, and a case in the synthesizer.
std::optional<SoundRecipe::Wave> WaveOf(const std::string& name) {
    using Wave = SoundRecipe::Wave;
    if (name == "sine")
        return Wave::Sine;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "square")
        return Wave::Square;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    return std::nullopt;
}

// On failure `out` may be partly filled and `why` holds the end of a sentence, which Parse puts
// after the instrument's name. The caller must drop `out` then, as Parse does by refusing the
// recipe.
bool ReadInstrument(const Json& in, SoundRecipe::Instrument& out, std::string& why) {
    if (!in.is_object()) {
        why = "is not an object";
        return false;
    }
    if (const auto wave = in.find("wave"); wave != in.end()) {
        const std::optional<SoundRecipe::Wave> known =
            wave->is_string() ? WaveOf(wave->get<std::string>()) : std::nullopt;
        if (!known) {
            why = "has an unknown wave (sine, triangle, square, saw or noise)";
            return false;
        }
        out.wave = *known;
    }
    // The lower bounds matter to the arithmetic of the synthesizer. Decay is a divisor there, so
    // it may not be 0, while an attack of 0 is fine because the branch dividing by it is then
    // never taken. Vibrato stops at 0.5 so that the frequency swings between half and one and a
    // half times itself and stays above zero.
    const bool numbers =
        ReadNumber(in, "attack", 0, 10, out.attack) && ReadNumber(in, "decay", 0.001, 60, out.decay) &&
        ReadNumber(in, "sustain", 0, 1, out.sustain) && ReadNumber(in, "release", 0, 10, out.release) &&
        ReadNumber(in, "lowpass", 0, 96000, out.lowpass) &&
        ReadNumber(in, "vibrato", 0, 0.5, out.vibratoDepth) &&
        ReadNumber(in, "vibratoRate", 0, 50, out.vibratoRate);
    if (!numbers) {
        why = "has an envelope, filter or vibrato value out of range";
        return false;
    }
    // Either member may be left out and keeps its default. The ratio must be positive because it
    // is raised to a fractional power; 1/16 to 16 is four octaves down or up.
    if (const auto sweep = in.find("sweep"); sweep != in.end()) {
        if (!sweep->is_object() || !ReadNumber(*sweep, "ratio", 1.0 / 16, 16, out.sweepRatio) ||
            !ReadNumber(*sweep, "time", 0, 10, out.sweepTime)) {
            why = "has a sweep that is not {\"ratio\": 1/16..16, \"time\": seconds}";
            return false;
        }
    }
    if (const auto partials = in.find("partials"); partials != in.end()) {
        if (!partials->is_array() || partials->size() > 16) {
            why = "has partials that are not a list of at most 16 [ratio, level] pairs";
            return false;
        }
        // The ranges are written as negated conditions, so a value that compares false with
        // everything is refused as well. The type checks come first in the chain because
        // get<double>() throws on a value of the wrong type. A negative level is allowed and adds
        // the partial upside down.
        for (const Json& pair : *partials) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
                !(pair[0].get<double>() > 0 && pair[0].get<double>() <= 32) ||
                !(std::abs(pair[1].get<double>()) <= 4)) {
                why = "has a partial that is not [ratio 0..32, level -4..4]";
                return false;
            }
            out.partials.push_back({pair[0].get<double>(), pair[1].get<double>()});
        }
    }
    return true;
}

// "C4+E4/0.5" and the like; see SoundRecipe.
bool ReadNotes(const std::string& text, std::vector<SoundRecipe::Note>& notes, std::string& why) {
    // Splits at any white space, so spaces and line breaks in the text only separate notes. Empty
    // text gives no notes and is no error.
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        const size_t slash = token.find('/');
        if (slash == std::string::npos) {
            why = "note '" + token + "' has no /length";
            return false;
        }
        SoundRecipe::Note note;
        const std::string lengthText = token.substr(slash + 1);
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so `end` must have reached the
        // terminator for the whole text to be a number. "C4/1/2" is cut at the first slash, leaves
        // "1/2" as its length and is refused.
        note.beats = std::strtod(lengthText.c_str(), &end);
        if (lengthText.empty() || *end != '\0' || !(note.beats > 0 && note.beats <= 1024)) {
            why = "note '" + token + "' has a bad length";
            return false;
        }
        const std::string pitches = token.substr(0, slash);
        if (pitches != "r") {
            size_t at = 0;
            // The `<=` gives an empty last piece its turn: "C4+" yields "C4" and then "", which is
            // refused, where `<` would let the stray plus through. With no plus left, `plus`
            // becomes the text's size and the next `at` lies beyond it, which ends the loop.
            while (at <= pitches.size()) {
                const size_t plus = std::min(pitches.find('+', at), pitches.size());
                const std::string pitch = pitches.substr(at, plus - at);
                std::optional<double> frequency = SoundRecipe::NoteFrequency(pitch);
                // Note names are tried first and begin with a letter, so the two forms cannot be
                // confused. Requiring a leading digit keeps out what strtod would otherwise take,
                // such as a sign, leading blanks or "inf". "1100" is no note name and becomes 1100
                // Hz.
                if (!frequency && !pitch.empty() && (std::isdigit(static_cast<unsigned char>(pitch[0])))) {
                    char* numberEnd = nullptr;
                    const double hertz = std::strtod(pitch.c_str(), &numberEnd);
                    if (*numberEnd == '\0' && hertz >= 10 && hertz <= 20000) {
                        frequency = hertz;
                    }
                }
                if (!frequency) {
                    why = "note '" + token + "' has a pitch that is no note name or frequency";
                    return false;
                }
                note.frequencies.push_back(*frequency);
                at = plus + 1;
            }
        }
        notes.push_back(std::move(note));
        if (notes.size() > 4096) {
            why = "has more than 4096 notes in a track";
            return false;
        }
    }
    return true;
}

}  // namespace

// A linear search in stored order, so the first of two equal names wins. The pointer leads into
// `instruments` and is valid only while that vector is neither changed nor destroyed.
const SoundRecipe::Instrument* SoundRecipe::FindInstrument(const std::string& instrument) const {
    for (const auto& [name, found] : instruments) {
        if (name == instrument) {
            return &found;
        }
    }
    return nullptr;
}

std::optional<double> SoundRecipe::NoteFrequency(const std::string& note) {
    // Semitones above the C of the same octave. The table starts at A because it is indexed by the
    // letter's distance from 'A', and octaves change at C, so A and B come out highest.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone, ++at;
    } else if (note[at] == 'b') {
        --semitone, ++at;
    }
    // Exactly one octave digit must remain. The size is compared first, so a name such as "C#",
    // which ends after its accidental, is refused before a digit is looked for.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        return std::nullopt;
    }
    // MIDI numbering, where A4 is 69 and each octave has 12 steps. "A4" gives 12 * 5 + 9 = 69 and
    // so 440 Hz; "C#5" gives 12 * 6 + 1 = 73, four semitones higher, about 554.4 Hz. "Cb4" gives
    // 59, the same as "B3".
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<SoundRecipe> SoundRecipe::Parse(const std::string& text, const std::string& name) {
    if (text.size() > MAX_RECIPE_BYTES) {
        return Bad(name, "larger than a recipe can be");
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next check catches.
    const Json in = Json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        return Bad(name, "not a JSON object");
    }
    SoundRecipe recipe;
    recipe.name = name;
    if (const auto output = in.find("output"); output != in.end() && output->is_string()) {
        recipe.output = output->get<std::string>();
    }
    // Read through a double because ReadNumber fills doubles; a fraction is cut off when it is
    // stored as an int.
    double rate = recipe.sampleRate;
    if (!ReadNumber(in, "sampleRate", 8000, 96000, rate) ||
        !ReadNumber(in, "length", 0.01, MAX_LENGTH_SECONDS, recipe.length) ||
        !ReadNumber(in, "loudness", -60, 0, recipe.loudness) ||
        !ReadNumber(in, "tempo", 10, 400, recipe.tempo)) {
        return Bad(name,
                   "sampleRate (8000..96000), length (0.01..120 s), loudness (-60..0 dB) or tempo "
                   "(10..400) out of range");
    }
    recipe.sampleRate = static_cast<int>(rate);
    // Unlike the numbers above, a loop flag or seed of another type does not refuse the recipe:
    // the default stays.
    if (const auto loop = in.find("loop"); loop != in.end() && loop->is_boolean()) {
        recipe.loop = loop->get<bool>();
    }
    if (const auto seed = in.find("seed"); seed != in.end() && seed->is_number_unsigned()) {
        recipe.seed = seed->get<unsigned>();
    }
    const auto instruments = in.find("instruments");
    if (instruments == in.end() || !instruments->is_object()) {
        return Bad(name, "no instruments");
    }
    for (const auto& [instrumentName, value] : instruments->items()) {
        Instrument instrument;
        std::string why;
        if (!ReadInstrument(value, instrument, why)) {
            return Bad(name, "instrument '" + instrumentName + "' " + why);
        }
        recipe.instruments.emplace_back(instrumentName, std::move(instrument));
    }
    const auto tracks = in.find("tracks");
    if (tracks == in.end() || !tracks->is_array() || tracks->empty()) {
        return Bad(name, "no tracks");
    }
    for (const Json& value : *tracks) {
        Track track;
        if (!value.is_object() || !value.contains("instrument") || !value["instrument"].is_string()) {
            return Bad(name, "a track names no instrument");
        }
        track.instrument = value["instrument"].get<std::string>();
        if (!recipe.FindInstrument(track.instrument)) {
            return Bad(name, "a track names the unknown instrument '" + track.instrument + "'");
        }
        double repeat = 1;
        if (!ReadNumber(value, "level", 0, 4, track.level) ||
            !ReadNumber(value, "at", 0, 4096, track.startBeat) ||
            !ReadNumber(value, "repeat", 1, 256, repeat)) {
            return Bad(name, "track of '" + track.instrument + "' has a level, at or repeat out of range");
        }
        // A fractional count is cut down, so 2.5 plays the notes twice.
        track.repeat = static_cast<int>(repeat);
        std::string notes;
        if (const auto found = value.find("notes"); found != value.end() && found->is_string()) {
            notes = found->get<std::string>();
        } else if (found != value.end() && found->is_array()) {
            // The lines are joined with a blank so that the last note of one and the first of the
            // next stay separate tokens. An entry that is not a string becomes "?", which has no
            // slash, so ReadNotes refuses the track instead of dropping the entry silently.
            for (const Json& line : *found) {
                notes += (line.is_string() ? line.get<std::string>() : std::string("?")) + " ";
            }
        }
        std::string why;
        if (!ReadNotes(notes, track.notes, why)) {
            return Bad(name, "track of '" + track.instrument + "': " + why);
        }
        recipe.tracks.push_back(std::move(track));
    }
    return recipe;
}

std::optional<SoundRecipe> SoundRecipe::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!file) {
        return Bad(name, "file cannot be read");
    }
    // One byte more than the limit is asked for, so an oversized file arrives longer than
    // MAX_RECIPE_BYTES and Parse refuses it, without the rest ever being read.
    std::string text(MAX_RECIPE_BYTES + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return Parse(text, name.substr(0, name.find_last_of('.')));
}

std::vector<SoundRecipe> SoundRecipe::LoadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        Log::ErrorFormat("Sound recipes: the folder {0} cannot be read", folder);
    }
    // Directory iteration has no defined order, so sorting makes the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<SoundRecipe> recipes;
    for (const auto& file : files) {
        if (std::optional<SoundRecipe> recipe = LoadFile(file.string())) {
            recipes.push_back(std::move(*recipe));
        }
    }
    return recipes;
}

}  // namespace tidora
