/*
 * Tests the way from a level design to playable content: LevelWriter turns a design into file
 * text, LevelGenerator makes designs from a seed, and the generate command writes them to a folder
 * and prints the entries for the level list. The writer is held to the hand-made files, the
 * generator to repeatable output and rising difficulty. A further test builds generated levels
 * with the real application and compares their cups with the designs. The last ones run the
 * command on a temporary folder and feed its options to the parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "app/RunOptions.h"
#include "app/levels/LevelGenerator.h"
#include "app/levels/LevelListEntries.h"
#include "app/levels/LevelWriter.h"
#include "app/levels/LevelsGenerateCommand.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GameConfig.h"
#include "game/solver/CupPuzzle.h"
#include "game/solver/CupSolver.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DataAsset.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Opened in binary mode so that line ends are not converted and the comparison is truly byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

ItemDesign I(ShapeKind shape, Grocery grocery) {
    return {shape, grocery};
}

// The writer puts a design down exactly as the hand-made levels are written: the first and the
// tenth, rebuilt from their designs, come out byte for byte.
TEST(LevelWriterTest, WritesTheHandMadeLevelsFromTheirDesigns) {
    using enum ShapeKind;
    using enum Grocery;
    LevelDesign first;
    first.number = 1;
    first.cups = {{GlassKind::Cup,
                   {},
                   {I(Cube, Yogurt), I(Cube, Juice), I(Cube, Berries), I(Cube, Greens), I(Cube, Cheese)},
                   80}};
    LevelDesign tenth;
    tenth.number = 10;
    tenth.turning = true;
    tenth.cups = {
        {GlassKind::Wide,
         {{0, 2}},
         {I(T, Greens), I(T, Juice), I(L, Berries), I(L, Yogurt), I(Bar, Milk), I(Tall, Milk),
          I(Cube, Cheese), I(T, Berries), I(L, Greens)},
         100},
        {GlassKind::Small,
         {},
         {I(L, Berries), I(L, Greens), I(T, Juice), I(T, Yogurt), I(Tall, Milk), I(Bar, Juice),
          I(Cube, Yogurt), I(Cube, Cheese)},
         100},
        {GlassKind::Small,
         {{1, 2}},
         {I(T, Yogurt), I(Bar, Juice), I(Bar, Greens), I(L, Berries), I(Tall, Milk), I(Tall, Juice),
          I(Cube, Cheese)},
         100},
    };
    // The files and the writer have to change together: a difference in layout on either side
    // fails here, even if the level itself stays the same.
    const std::filesystem::path levels = ResolveAssetsFolder() / "templates" / "levels";
    EXPECT_EQ(LevelWriter::Text(first), ReadFile(levels / "Level01.json"));
    EXPECT_EQ(LevelWriter::Text(tenth), ReadFile(levels / "Level10.json"));
}

TEST(LevelGeneratorTest, TheSameSeedMakesTheSameFilesAndAnotherSeedOthers) {
    GenerateRequest request;
    request.seed = 7;
    request.count = 3;
    request.firstIndex = 9;
    request.difficulty = 9;
    request.solutionsCap = 20;
    const std::vector<GeneratedLevel> once = LevelGenerator::Generate(request);
    const std::vector<GeneratedLevel> again = LevelGenerator::Generate(request);
    // The seed is the one thing changed, so a difference in the results can come from nothing
    // else.
    request.seed = 8;
    const std::vector<GeneratedLevel> other = LevelGenerator::Generate(request);
    // The sizes are settled first because the loop indexes all three lists with one counter.
    ASSERT_EQ(once.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_EQ(other.size(), 3u);
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].text, again[i].text) << i;
        EXPECT_EQ(once[i].key, again[i].key) << i;
        EXPECT_NE(once[i].text, other[i].text) << i;
        EXPECT_NE(once[i].key, other[i].key) << i;
        // A key is 32 lower-case hexadecimal digits.
        EXPECT_EQ(once[i].key.size(), 32u);
        EXPECT_EQ(once[i].key.find_first_not_of("0123456789abcdef"), std::string::npos) << once[i].key;
    }
    // Levels of one batch need keys of their own as well, since the list entries refer to a level
    // by its key.
    EXPECT_NE(once[0].key, once[1].key);
}

// The fill the difficulty asks for rises, and the generator keeps most of it while proving cups.
TEST(LevelGeneratorTest, HarderLevelsFitTighter) {
    // Three seeds, so that the order does not rest on one lucky draw.
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Level number, turning and solutions cap stay the same over the three calls; the
        // difficulty alone goes from 4 to 12 to 20.
        const GeneratedLevel easy = LevelGenerator::Generate(seed, 12, 4, true, 20);
        const GeneratedLevel middle = LevelGenerator::Generate(seed, 12, 12, true, 20);
        const GeneratedLevel hard = LevelGenerator::Generate(seed, 12, 20, true, 20);
        EXPECT_LT(easy.figures.Fill(), middle.figures.Fill()) << "seed " << seed;
        EXPECT_LT(middle.figures.Fill(), hard.figures.Fill()) << "seed " << seed;
        EXPECT_LT(easy.design.cups.size(), hard.design.cups.size()) << "seed " << seed;
        EXPECT_TRUE(hard.figures.NeedsTurning()) << "seed " << seed;
    }
}

// Generated files, built with the game's own types from the real item and glass templates, give
// the cups the generator proved (same grid, decoration cells and shapes), which the solver fills.
class GeneratedLevelContentTest : public test::EngineTest {
protected:
    // Static because the initialiser of application calls it while the fixture is still being
    // constructed.
    static ApplicationSettings Settings() {
        ApplicationSettings settings;
        settings.preferences = std::make_shared<MemoryPreferences>();
        return settings;
    }

    // Finds the asset by name in the catalogue, reads its text and parses it. A missing entry or
    // an unreadable file gives nullptr, which the test asserts on. Using entry in the last step is
    // fine, as there is a text only if there was an entry.
    std::shared_ptr<GameConfig> ReadGameConfig() {
        const AssetCatalog& catalog = application.Assets().Catalog();
        const CatalogEntry* entry = catalog.FindByName("GameConfig");
        const std::optional<std::string> text =
            entry ? ContentFile::ReadText(catalog.PathOf(*entry)) : std::optional<std::string>();
        return text ? DataAsset::Parse(*text, entry->location, application.Types()).As<GameConfig>()
                    : nullptr;
    }

    // A whole application, though the test does not start it: it supplies the catalogue, content,
    // types, scenes and container that building a level needs.
    Application application{Settings()};
};

TEST_F(GeneratedLevelContentTest, BuiltLevelsHoldTheProvedCups) {
    const std::shared_ptr<GameConfig> game = ReadGameConfig();
    ASSERT_NE(game, nullptr);
    GenerateRequest request;
    request.seed = 11;
    request.count = 4;
    // The first index is the first level's number, so this batch is Level02 to Level05.
    request.firstIndex = 2;
    request.difficulty = 8;
    request.solutionsCap = 20;
    for (const GeneratedLevel& level : LevelGenerator::Generate(request)) {
        const std::string name = level.design.Name();
        // Parsed from the generated text in memory; the name serves as the file name and no file
        // is written.
        const std::shared_ptr<ObjectTemplate> tree = ObjectTemplate::Parse(level.text, name + ".json");
        ASSERT_NE(tree, nullptr) << name;
        SceneObject* root = tree->Instantiate(application.Assets().Content(), application.Scenes(), nullptr,
                                              application.ProjectContainer());
        ASSERT_NE(root, nullptr) << name;
        const std::vector<CupController*> cups = root->GetComponentsInChildren<CupController>(true);
        // Cups are paired with their designs by position below, so the count must match first and
        // the order must be the same.
        ASSERT_EQ(cups.size(), level.design.cups.size()) << name;
        for (size_t c = 0; c < cups.size(); ++c) {
            const std::string where = name + " cup " + std::to_string(c + 1);
            CupController& cup = *cups[c];
            // Has to come before the grid and the items are read; DeInit() at the end of the loop
            // body is its counterpart.
            cup.Init(*game);
            DiscreteGrid* grid = cup.Grid();
            ASSERT_NE(grid, nullptr) << where;
            std::vector<const DiscreteTransform*> items;
            for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
                items.push_back(item.Get());
                // Decorations are entered into the grid before FromGrid reads it, so that their
                // cells can be compared with the designed ones.
                if (item->IsStaticItem()) {
                    grid->SetPositsStaticItems(*item);
                }
            }
            CupPuzzle built = CupPuzzle::FromGrid(*grid, items);
            // Turning is copied from the design and so is not under test. The pass mark comes from
            // the built cup and is compared with the designed one below.
            built.allowTurning = level.design.turning;
            built.passMark = cup.ValueIncompleteFulling();
            CupPuzzle designed = level.design.cups[c].Puzzle(level.design.turning);
            // The order of the decoration cells carries no meaning, so both lists are sorted by x,
            // then y, then z before they are compared. The items are left unsorted: their order
            // has to agree.
            std::sort(built.staticCells.begin(), built.staticCells.end(), [](Vector3Int a, Vector3Int b) {
                return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
            });
            std::sort(
                designed.staticCells.begin(), designed.staticCells.end(),
                [](Vector3Int a, Vector3Int b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
            EXPECT_EQ(built.size, designed.size) << where;
            EXPECT_EQ(built.staticCells, designed.staticCells)
                << where << ": a decoration stands off its cells";
            EXPECT_EQ(built.items, designed.items) << where;
            EXPECT_EQ(built.passMark, designed.passMark) << where;
            EXPECT_GE(built.passMark, 1) << where << " passes with nothing in it";
            // Solves the puzzle read back from the built cup, not the designed one, so the proof
            // holds for what the player gets.
            EXPECT_EQ(CupSolver(built).Solve().status, SolveStatus::Solved) << where;
            cup.DeInit();
        }
        root->Destroy();
        // Gives the loop a frame after the level is destroyed and before the next one is built.
        application.Loop().RunFrames(1);
    }
    // Counted once at the end, so an error from building or taking down one of the levels fails
    // the test.
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

class LevelsGenerateCommandTest : public ::testing::Test {
protected:
    ~LevelsGenerateCommandTest() override { std::filesystem::remove_all(folder); }

    // Reads the real content folder but writes to the temporary one. Both streams keep their text
    // from one call to the next within a test, so a later check must look for words that earlier
    // runs did not print.
    int Run(const RunOptions::LevelsGenerate& options) {
        return RunLevelsGenerate(options, ResolveAssetsFolder(), out, err);
    }

    RunOptions::LevelsGenerate Options() const {
        RunOptions::LevelsGenerate options;
        options.requested = true;
        options.seed = 5;
        options.count = 2;
        // This folder does not exist yet; the command has to make it.
        options.outDir = (folder / "levels").string();
        return options;
    }

    // The tests make sure this is not empty before they use it: with an empty path, folder /
    // "levels" would be relative to the working folder.
    std::filesystem::path folder = test::MakeTempFolder("tidora-generate");
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelsGenerateCommandTest, WritesTheFilesAndPrintsFiguresAndListEntries) {
    ASSERT_FALSE(folder.empty());
    RunOptions::LevelsGenerate options = Options();
    options.firstIndex = 3;
    ASSERT_EQ(Run(options), 0) << err.str();
    const std::filesystem::path levels = folder / "levels";
    ASSERT_TRUE(std::filesystem::is_regular_file(levels / "Level03.json"));
    // First index 3 and count 2 give the numbers 3 and 4, so there must be no Level05.
    ASSERT_TRUE(std::filesystem::is_regular_file(levels / "Level04.json"));
    EXPECT_FALSE(std::filesystem::exists(levels / "Level05.json"));
    // Generated alone, the level equals the second file of the batch: it depends on the seed and
    // its own number, not on the levels made before it. With no difficulty given, level 4 gets
    // difficulty 4.
    EXPECT_EQ(ReadFile(levels / "Level04.json"), LevelGenerator::Generate(5, 4, 4, true).text);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("Level03: cups "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Level04: cups "), std::string::npos) << printed;
    // The key follows from seed and level number. It must be the same in the catalogue entry and
    // in the $asset reference below, or the reference would lead nowhere.
    const std::string key = LevelListEntries::KeyFor(5, 4);
    EXPECT_NE(printed.find("{\"key\": \"" + key +
                           "\", \"name\": \"Level.04\", \"location\": \"templates/levels/Level04.json\""),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(
                  "{\"level_id\": \"level_04\", \"repeat_level\": true, \"sublevel_ids\": [\"level_04\"]}"),
              std::string::npos);
    EXPECT_NE(printed.find("{\"$asset\": \"" + key + "\"}"), std::string::npos);
    EXPECT_NE(printed.find("{\"Name\": \"level_04\", \"NeedInstantiate\": true}"), std::string::npos);
}

TEST_F(LevelsGenerateCommandTest, RefusesFoldersItCannotWriteAndFilesItWouldReplace) {
    ASSERT_FALSE(folder.empty());
    // A file stands where the folder would be made.
    std::ofstream(folder / "file") << "x";
    RunOptions::LevelsGenerate blocked = Options();
    // A regular file cannot hold a folder, so creating this path fails.
    blocked.outDir = (folder / "file" / "levels").string();
    EXPECT_EQ(Run(blocked), 1);
    EXPECT_NE(err.str().find("cannot make the folder"), std::string::npos) << err.str();

    RunOptions::LevelsGenerate options = Options();
    std::filesystem::create_directories(options.outDir);
    // The file in the way is the second of the two to be written. A command that checked one file
    // at a time would already have written Level01 before it noticed.
    std::ofstream(std::filesystem::path(options.outDir) / "Level02.json") << "hand-made";
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(err.str().find("exists already"), std::string::npos) << err.str();
    EXPECT_EQ(ReadFile(std::filesystem::path(options.outDir) / "Level02.json"), "hand-made");
    // Nothing is written when one file is in the way, so a refused run leaves no half batch
    // behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(options.outDir) / "Level01.json"));

    // With overwrite set the same run goes through and replaces the file that stopped it.
    options.overwrite = true;
    EXPECT_EQ(Run(options), 0) << err.str();
    EXPECT_NE(ReadFile(std::filesystem::path(options.outDir) / "Level02.json"), "hand-made");
}

TEST(LevelsGenerateOptionsTest, ReadsTheCommandAndRefusesBadArguments) {
    // Puts the program name in front, as argv[0]. The list is taken by value, so the caller's
    // arguments stay as they were.
    const auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "tidora");
        return ParseRunOptions(static_cast<int>(args.size()), args.data());
    };
    const ParsedOptions good = parse({"levels", "generate", "--seed", "9", "--count", "20", "--first-index",
                                      "11", "--difficulty", "12", "--out", "some/folder"});
    // An unset exit code means that the arguments were accepted and the program may go on.
    ASSERT_FALSE(good.exitCode);
    const RunOptions::LevelsGenerate& generate = good.options.levelsGenerate;
    EXPECT_TRUE(generate.requested);
    EXPECT_EQ(generate.seed, 9u);
    EXPECT_EQ(generate.count, 20);
    EXPECT_EQ(generate.firstIndex, 11);
    EXPECT_EQ(generate.difficulty, 12);
    EXPECT_EQ(generate.outDir, "some/folder");
    // Replacing files has to be asked for; without the option it stays off.
    EXPECT_FALSE(generate.overwrite);
    // The program name alone asks for nothing.
    EXPECT_FALSE(parse({}).options.levelsGenerate.requested);

    // Apart from the bare "levels", each line is a usable command with one thing wrong. Count and
    // first index are refused at 0, difficulty at 0 and at 100, and a negative seed is refused
    // too. The last two lines show that --out and --seed have no default to fall back on.
    const std::vector<std::vector<const char*>> bad = {
        {"levels"},
        {"levels", "generate", "--seed", "1", "--count", "0", "--out", "x"},
        {"levels", "generate", "--seed", "1", "--count", "-3", "--out", "x"},
        {"levels", "generate", "--seed", "1", "--count", "2", "--difficulty", "0", "--out", "x"},
        {"levels", "generate", "--seed", "1", "--count", "2", "--difficulty", "100", "--out", "x"},
        {"levels", "generate", "--seed", "1", "--count", "2", "--first-index", "0", "--out", "x"},
        {"levels", "generate", "--seed", "-1", "--count", "2", "--out", "x"},
        {"levels", "generate", "--seed", "1", "--count", "2", "--out", ""},
        {"levels", "generate", "--seed", "1", "--count", "2"},
        {"levels", "generate", "--count", "2", "--out", "x"},
    };
    for (const std::vector<const char*>& args : bad) {
        const ParsedOptions parsed = parse(args);
        // Asserted first, because the next line reads the value. The number of arguments is
        // printed to help tell which line failed.
        ASSERT_TRUE(parsed.exitCode) << args.size();
        EXPECT_NE(*parsed.exitCode, 0) << args.size();
    }
}

}  // namespace
}  // namespace tidora
