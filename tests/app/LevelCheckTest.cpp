/*
 * Checks the level checker against fixtures broken in one known way each, against the shipped
 * levels and through the command line. Check() runs a LevelChecker and copies its status,
 * problems, counts, printed text and cup proofs into a CheckRun, which the tests then examine. The
 * parameterised test expects a given problem in the list and in the printed text; the others look
 * at the solver's figures, the totals and the turning rule. The fixtures are looked up next to
 * this source file, so the source tree must be there when the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/levels/LevelCheck.h"
#include "game/cup/CupController.h"
#include "platform/log/Log.h"

namespace tidora {
namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(__FILE__).parent_path() / "fixtures/levels";

// Holds copies, because the checker is gone by the time a test looks at the results. The status
// starts at -1, which matches neither the 0 nor the 1 the tests expect.
struct CheckRun {
    int status = -1;
    std::string out;
    LevelProblems problems;
    LevelCheckCounts counts;
    std::vector<CupProof> proofs;
};

// The console log is off for as long as the checker lives, including its destruction at the end of
// the inner block, and is switched on again afterwards.
CheckRun Check(const LevelCheckOptions& options) {
    Log::SetConsoleEnabled(false);
    CheckRun run;
    std::ostringstream out;
    {
        LevelChecker checker(options, out);
        // Must be set before Run(), since the proofs are gathered while it works. The proof is
        // copied into the run, so it outlives the callback.
        checker.onCup = [&run](CupController&, const CupProof& proof) { run.proofs.push_back(proof); };
        run.status = checker.Run();
        run.problems = checker.Problems();
        run.counts = checker.Counts();
    }
    Log::SetConsoleEnabled(true);
    run.out = out.str();
    return run;
}

size_t CountLines(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.starts_with(start) ? 1 : 0;
    }
    return count;
}

// One broken level (or list) and the problem it must be reported with.
struct BrokenCase {
    const char* name;
    std::string assetsDir;  // empty: the shipped content
    std::string level;      // empty: check the list
    std::string file;       // the file the problem names
    std::string path;
    std::string message;  // the start of the problem's message
};

class LevelCheckBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelCheckBrokenTest, IsReportedOnOneLineWithItsFileAndJsonPathAndFailsTheRun) {
    const BrokenCase& broken = GetParam();
    LevelCheckOptions options;
    options.assetsDir = broken.assetsDir;
    // With no file given the checker goes through the level list of the content folder.
    if (!broken.level.empty()) {
        options.files = {broken.level};
    }
    const CheckRun run = Check(options);
    EXPECT_EQ(run.status, 1);
    // Other problems may be reported besides the expected one. The message is compared by its
    // start, so an empty expectation, as in the NotJson case, accepts whatever text the parser
    // gives.
    const auto found =
        std::find_if(run.problems.begin(), run.problems.end(), [&](const LevelProblem& problem) {
            return problem.file == broken.file && problem.path == broken.path &&
                   problem.message.starts_with(broken.message);
        });
    ASSERT_NE(found, run.problems.end()) << run.out;
    // The line breaks on both sides prove that the problem stands on a line of its own.
    EXPECT_NE(run.out.find("\n" + found->Line() + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(found->Line().find('\n'), std::string::npos);
    // The closing summary is printed for a failing run too.
    EXPECT_NE(run.out.find("checked "), std::string::npos);
}

// The same string serves as input and as expected file name, so a problem has to name the file
// just as it was given.
std::string Fixture(const std::string& name) {
    return (FIXTURES / name).string();
}

// Path of the first cup in the fixtures' object tree. It goes by position, so moving objects about
// in a fixture means changing this too. Cases append to it to point at an item or an override
// inside the cup.
const std::string CUP1 = "$.root.children[1].children[0].children[0]";

// The case names become part of the test names, so they must be unique and made of letters and
// digits. In the first case the item fails on one axis alone: 2 wide against a grid 1 wide.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelCheckBrokenTest,
    ::testing::Values(
        BrokenCase{"ItemWiderThanItsGrid", "", Fixture("WideItem.json"), Fixture("WideItem.json"),
                   CUP1 + ".children[0]", "cup Cup1: JuiceBar1 (2x1x1) is bigger than the grid (1x8x4)"},
        BrokenCase{"PassMarkOutOfReach", "", Fixture("PassMarkOutOfReach.json"),
                   Fixture("PassMarkOutOfReach.json"), CUP1,
                   "cup Cup1: unsolvable: the best fill found is 9 of the pass mark 10 items"},
        BrokenCase{"PassMarkOfNoItem", "", Fixture("PassMarkZero.json"), Fixture("PassMarkZero.json"),
                   CUP1 + ".overrides[0].fields.m_percentageToContinue",
                   "cup Cup1: the pass mark is 0 items"},
        BrokenCase{"CupModeWithoutRibbon", "", Fixture("CupModeWithoutRibbon.json"),
                   Fixture("CupModeWithoutRibbon.json"), "$.root.children[1].children[0]",
                   "the cup mode CupsMode names no ribbon"},
        BrokenCase{"ContentErrorKeepsItsPathInTheFile", "", Fixture("RibbonReferenceToNowhere.json"),
                   Fixture("RibbonReferenceToNowhere.json"),
                   "$.root.children[1].children[0].components[0].fields.m_ribbonItems", "dangling reference"},
        BrokenCase{"ListRecordWithoutSubLevels", Fixture("ListWithoutSubLevels"), "",
                   Fixture("ListWithoutSubLevels/configs/GameCoreConfig.json"), "$.m_levelsConfig.Levels[0]",
                   "level 'level_01' has no sub-levels"},
        BrokenCase{"NotJson", "", Fixture("NotJson.json"), Fixture("NotJson.json"), "$", ""},
        BrokenCase{"MissingFile", "", Fixture("Missing.json"), Fixture("Missing.json"), "$",
                   "Content file not found"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LevelCheckTest, TheUnreachablePassMarkComesWithTheBestFillTheSearchFound) {
    const CheckRun run = Check({"", {Fixture("PassMarkOutOfReach.json")}});
    ASSERT_EQ(run.proofs.size(), 1u);
    const CupProof& proof = run.proofs[0];
    EXPECT_EQ(proof.solved.status, SolveStatus::Unsolvable);
    // Nine three-high items fill the nine columns of the small cup; the tenth has no room.
    EXPECT_EQ(proof.solved.bestFill, 9);
    // The plan has one step for each item placed, so it is as long as the best fill.
    EXPECT_EQ(proof.solved.plan.size(), 9u);
    EXPECT_EQ(proof.figures.passMark, 10);
    // Ten items of three cells need 30 cells, while nine columns of three give 27. 27 / 3 = 9
    // items, one short of the pass mark.
    EXPECT_EQ(proof.figures.itemCells, 30u);
    EXPECT_EQ(proof.figures.freeInsideCells, 27u);
}

TEST(LevelCheckTest, EveryShippedLevelPasses) {
    LevelCheckOptions options;
    options.solutionsCap = 1;  // one arrangement found is enough here; counting on is slow
    const CheckRun run = Check(options);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.problems.empty()) << run.out;
    // A lower bound, so that an empty or cut-down list cannot pass as free of problems.
    EXPECT_GE(run.counts.levels, 10u);
    EXPECT_GE(run.counts.cups, run.counts.levels);
    // One line starting with "  cup " is printed for each cup counted, and below one proof is
    // handed out for each.
    EXPECT_EQ(CountLines(run.out, "  cup "), run.counts.cups) << run.out;
    EXPECT_EQ(run.proofs.size(), run.counts.cups);
    for (const CupProof& proof : run.proofs) {
        EXPECT_EQ(proof.solved.status, SolveStatus::Solved);
        EXPECT_GE(proof.figures.solutions.count, 1);
    }
    EXPECT_NE(run.out.find("checked " + std::to_string(run.counts.levels) + " levels, " +
                           std::to_string(run.counts.cups) + " cups: 0 problems\n"),
              std::string::npos)
        << run.out;
}

TEST(LevelCheckTest, AGivenLevelOfTheListTurnsAsItsPlaceInTheListAllowsAndAnyOtherMayTurn) {
    const std::filesystem::path levels =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets/templates/levels";
    // Turning is allowed from the third level on; the fixture is in no list.
    const CheckRun run = Check({"",
                                {(levels / "Level01.json").string(),
                                 (levels / "../levels/Level03.json").string(), Fixture("WideItem.json")}});
    EXPECT_NE(run.out.find("Level01.json: list index 0, turning not allowed\n"), std::string::npos)
        << run.out;
    // List indices count from 0, so the third level has index 2. The file was given as
    // levels/../levels/Level03.json: it is matched by the place it names, not by its spelling.
    EXPECT_NE(run.out.find("Level03.json: list index 2, turning allowed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("WideItem.json: not in the list, turning assumed allowed\n"), std::string::npos)
        << run.out;
    // Two proofs are enough: the last one comes from Level03 or from the fixture, and both may
    // turn.
    ASSERT_GE(run.proofs.size(), 2u);
    EXPECT_FALSE(run.proofs.front().puzzle.allowTurning);
    EXPECT_TRUE(run.proofs.back().puzzle.allowTurning);
    // The fixture counts as a level although its item does not fit.
    EXPECT_EQ(run.counts.levels, 3u);
}

TEST(LevelCheckTest, TheCommandLineAsksForTheCheckOfTheListOrOfFiles) {
    {
        const char* argv[] = {"tidora", "levels", "check"};
        const ParsedOptions parsed = ParseRunOptions(3, argv);
        ASSERT_FALSE(parsed.exitCode.has_value());
        EXPECT_TRUE(parsed.options.levelsCheck.requested);
        // An empty file list stands for the level list.
        EXPECT_TRUE(parsed.options.levelsCheck.files.empty());
    }
    {
        const char* argv[] = {"tidora", "levels", "check", "--assets", "content", "a.json", "b.json"};
        // Arguments that belong to no option are taken as level files, in the order given.
        const ParsedOptions parsed = ParseRunOptions(7, argv);
        ASSERT_FALSE(parsed.exitCode.has_value());
        EXPECT_TRUE(parsed.options.levelsCheck.requested);
        EXPECT_EQ(parsed.options.assetsDir, "content");
        EXPECT_EQ(parsed.options.levelsCheck.files, (std::vector<std::string>{"a.json", "b.json"}));
    }
    {
        const char* argv[] = {"tidora", "--headless"};
        EXPECT_FALSE(ParseRunOptions(2, argv).options.levelsCheck.requested);
    }
}

}  // namespace
}  // namespace tidora
