/*
 * Asks the glyph atlas for real font glyphs and checks what it hands back. One test gathers the
 * code points the localisation tables use and requires a glyph for each in three weights; the
 * other makes a sheet grow and compares a glyph's place before and after. Both get a face from the
 * fixture's atlas by weight and size, then request glyphs from that face, which packs them on
 * demand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "backends/render/GlyphAtlas.h"

namespace tidora {
namespace {

std::filesystem::path Assets() {
    // Without the variable the path is relative, so the test must then run from the folder that
    // holds "assets".
    const char* env = std::getenv("TIDORA_ASSETS");
    return env ? env : "assets";
}

// Every code point of every string of every localisation table.
std::set<uint32_t> LocalisedCodepoints() {
    std::set<uint32_t> codepoints;
    for (const auto& entry : std::filesystem::directory_iterator(Assets() / "localization")) {
        std::ifstream in(entry.path());
        // With exceptions turned off, a malformed file yields a discarded value, which is not an
        // object, so the check below reports it and the loop goes on.
        const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        if (!table.is_object() || !table.contains("strings")) {
            ADD_FAILURE() << entry.path() << " is no localisation table";
            continue;
        }
        for (const auto& [key, text] : table["strings"].items()) {
            for (const uint32_t codepoint : DecodeUtf8(text.get<std::string>())) {
                codepoints.insert(codepoint);
            }
        }
    }
    return codepoints;
}

class GlyphAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (UiFont::Get(UiFontWeight::Regular).IsFixedAdvance()) {
            GTEST_SKIP() << "no font file here to draw text with";
        }
    }

    GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, EveryCharacterOfTheLocalisationTablesIsDrawnAsItself) {
    const std::set<uint32_t> codepoints = LocalisedCodepoints();
    // Also keeps the loops below from passing with an empty set.
    ASSERT_TRUE(codepoints.contains(0x2026)) << "the tables hold the ellipsis of \"Loading…\"";
    for (const UiFontWeight weight : {UiFontWeight::Regular, UiFontWeight::Medium, UiFontWeight::Bold}) {
        GlyphAtlas::Face* face = atlas.Get(weight, 36);
        ASSERT_NE(face, nullptr);
        for (const uint32_t codepoint : codepoints) {
            AtlasGlyph glyph;
            EXPECT_TRUE(GlyphAtlas::Glyph(*face, codepoint, glyph))
                << "U+" << std::hex << codepoint << " of weight " << static_cast<int>(weight);
        }
    }
    // A character the font has no glyph for is drawn as its '?'.
    GlyphAtlas::Face* face = atlas.Get(UiFontWeight::Regular, 36);
    AtlasGlyph missing, question;
    // A private-use code point: the call returns false but still fills in the glyph, here with the
    // place and advance of '?'.
    EXPECT_FALSE(GlyphAtlas::Glyph(*face, 0x10FFFD, missing));
    GlyphAtlas::Glyph(*face, '?', question);
    EXPECT_EQ(missing.u0, question.u0);
    EXPECT_EQ(missing.advance, question.advance);
}

TEST_F(GlyphAtlasTest, TheSheetGrowsOnDemandAndKeepsWhatItHadPacked) {
    GlyphAtlas::Face* face = atlas.Get(UiFontWeight::Bold, 120);
    ASSERT_NE(face, nullptr);
    const Vector2 before = GlyphAtlas::SheetSize(*face);
    AtlasGlyph a;
    ASSERT_TRUE(GlyphAtlas::Glyph(*face, 'A', a));

    // Latin Extended-A, Greek and Cyrillic: more than the Latin-1 sheet has room for.
    int packed = 0;
    // 128, 57 and 64 code points, 249 in all, so the threshold of 100 leaves room for a font that
    // lacks some.
    for (const auto& [first, last] : {std::pair{0x100u, 0x17Fu}, {0x391u, 0x3C9u}, {0x410u, 0x44Fu}}) {
        for (uint32_t codepoint = first; codepoint <= last; ++codepoint) {
            AtlasGlyph glyph;
            packed += GlyphAtlas::Glyph(*face, codepoint, glyph) ? 1 : 0;
        }
    }
    ASSERT_GT(packed, 100) << "the font has these scripts";
    const Vector2 after = GlyphAtlas::SheetSize(*face);
    EXPECT_EQ(after.x, before.x);
    EXPECT_GT(after.y, before.y);
    EXPECT_LE(after.y, GlyphAtlas::MAX_SHEET_HEIGHT);

    // 'A' is where it was, in pixels of the larger sheet.
    AtlasGlyph moved;
    GlyphAtlas::Glyph(*face, 'A', moved);
    EXPECT_FLOAT_EQ(moved.u0, a.u0);
    // v is a fraction of the sheet's height, so it shrinks as the sheet grows: pixel row 256 is
    // 0.5 of 512 but 0.25 of 1024. The width is unchanged, so u compares directly.
    EXPECT_FLOAT_EQ(moved.v1 * after.y, a.v1 * before.y);
    EXPECT_FLOAT_EQ(moved.v0 * after.y, a.v0 * before.y);
    EXPECT_EQ(moved.advance, a.advance);
}

}  // namespace
}  // namespace tidora
