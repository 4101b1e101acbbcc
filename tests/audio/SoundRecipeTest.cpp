/*
 * Checks how a recipe's JSON text is read and what the synthesizer makes of it. Parse turns the
 * text into tracks of notes, or gives back nothing and logs one error with the reason; Render
 * turns a parsed recipe into samples. The tests cover the note syntax, the refusals, and rendering
 * one recipe with and without a loop.
 */
#include "audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include "audio/SoundSynthesizer.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class SoundRecipeTest : public test::EngineTest {};

TEST_F(SoundRecipeTest, NotesReadAsNamesFrequenciesChordsAndRests) {
    // A slash sets a note's length, a plus joins a chord, r is a rest and a bare number is a
    // frequency.
    const auto recipe = SoundRecipe::Parse(R"({"tempo": 120, "instruments": {"i": {}},
        "tracks": [{"instrument": "i", "notes": "A4/1 C#5+E5/0.5 r/0.5 261.5/2", "repeat": 2}]})",
                                           "notes");
    ASSERT_TRUE(recipe);
    const auto& notes = recipe->tracks[0].notes;
    // Four and not eight: repeat is kept as a number beside the notes, not written out.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].frequencies[0], 440);
    ASSERT_EQ(notes[1].frequencies.size(), 2u);
    // Equal temperament from A4 = 440 Hz: C#5 is four semitones up, 440 * 2^(4/12) = 554.37, and
    // E5 seven.
    EXPECT_NEAR(notes[1].frequencies[0], 554.37, 0.01);
    EXPECT_NEAR(notes[1].frequencies[1], 659.26, 0.01);
    EXPECT_TRUE(notes[2].frequencies.empty());
    EXPECT_DOUBLE_EQ(notes[3].frequencies[0], 261.5);
    EXPECT_EQ(recipe->tracks[0].repeat, 2);
    EXPECT_NEAR(*SoundRecipe::NoteFrequency("Bb3"), 233.08, 0.01);
}

TEST_F(SoundRecipeTest, RecipesThatCannotBePlayedAreRefusedWithAReason) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"no JSON", "{", "not a JSON object"},
        {"no tracks", R"({"instruments": {"i": {}}, "tracks": []})", "no tracks"},
        {"an unknown instrument", R"({"instruments": {"i": {}}, "tracks": [{"instrument": "j"}]})",
         "unknown"},
        {"an unknown wave", R"({"instruments": {"i": {"wave": "hum"}}, "tracks": [{"instrument": "i"}]})",
         "unknown wave"},
        {"a bad note", R"({"instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "H4/1"}]})",
         "no note name"},
        {"a note without length",
         R"({"instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "A4"}]})", "no /length"},
        {"an endless sound", R"({"length": 1e9, "instruments": {"i": {}}, "tracks": [{"instrument": "i"}]})",
         "out of range"},
        {"a negative decay", R"({"instruments": {"i": {"decay": -1}}, "tracks": [{"instrument": "i"}]})",
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one covers only the error of the recipe at hand.
        log.Clear();
        EXPECT_FALSE(SoundRecipe::Parse(c.text, "bad"));
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u)
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

TEST_F(SoundRecipeTest, ALoudRecipeIsHeldBelowTheCeilingAndNotesRingingPastALoopWrapAround) {
    // The %s takes true or false, so the two recipes differ only in looping. The note sounds for
    // the last 0.1 s and its release of 0.2 s runs past the end at 0.5 s.
    const char* text = R"({"length": 0.5, "loudness": 0, "loop": %s, "instruments": {"i": {"wave": "square",
        "decay": 1, "sustain": 1, "release": 0.2}}, "tracks": [{"instrument": "i", "notes": "r/0.4 A4/0.1"}]})";
    char looped[512], plain[512];
    std::snprintf(looped, sizeof looped, text, "true");
    std::snprintf(plain, sizeof plain, text, "false");
    const SynthesizedSound loud = SoundSynthesizer::Render(*SoundRecipe::Parse(plain, "plain"));
    const SynthesizedSound loop = SoundSynthesizer::Render(*SoundRecipe::Parse(looped, "loop"));
    ASSERT_EQ(loud.samples.size(), 22050u);
    EXPECT_TRUE(loud.peakLimited);
    float peak = 0, startOfLoop = 0, startOfPlain = 0;
    for (size_t i = 0; i < loud.samples.size(); ++i) {
        peak = std::max(peak, std::abs(loud.samples[i]));
    }
    // The first 0.1 s, which lies in the opening rest: sound here can only have wrapped round from
    // the end.
    for (size_t i = 0; i < 4410; ++i) {
        startOfLoop = std::max(startOfLoop, std::abs(loop.samples[i]));
        startOfPlain = std::max(startOfPlain, std::abs(loud.samples[i]));
    }
    EXPECT_NEAR(peak, SoundSynthesizer::PEAK_CEILING, 1e-3);
    EXPECT_GT(startOfLoop, 0.1f) << "the last note's release rings on into the loop's start";
    EXPECT_EQ(startOfPlain, 0.0f);
    EXPECT_EQ(loud.samples.back(), 0.0f) << "a sound that does not loop ends in silence";
}

}  // namespace
}  // namespace tidora
