/*
 * Declares the command line to CLI11, parses it once and then settles what depends on several
 * options together. Most options write straight into the result; a few go through local numbers so
 * that "not given" can be told from a given zero. Help, a parse error or a forbidden combination
 * sets `exitCode`, and the caller must check it before using the options, which may then be only
 * partly filled.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>

namespace tidora {

namespace {

// An empty path would silently mean the default (for --data-dir, the player's real folder).
const CLI::Validator NON_EMPTY_PATH(
    [](std::string& value) {
        // For CLI11 an empty return means the value is accepted; any other text is the error
        // message.
        return value.empty() ? std::string("an empty path is not allowed") : std::string();
    },
    "PATH");

// The `levels` command holds the level tools as its own subcommands.
CLI::App* LevelsCommand(CLI::App& app) {
    // The empty filter lists every registered subcommand, while the call without an argument would
    // list only those already parsed. That lets the second caller find the command the first one
    // added instead of adding the name twice.
    for (CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == "levels") {
            return command;
        }
    }
    CLI::App* levels = app.add_subcommand("levels", "Level tools");
    // Exactly one tool must follow, so a bare `tidora levels` is an error.
    levels->require_subcommand(1);
    // Options of the program (`--assets`) may also follow the subcommand.
    levels->fallthrough();
    return levels;
}

}  // namespace

ParsedOptions ParseRunOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    // The options keep references to these fields and to the locals below until parsing runs, so
    // `parsed` must not be moved or replaced before then.
    RunOptions& o = parsed.options;
    CLI::App app{"Tidora: restock the fridge."};
    app.add_flag("--headless", o.headless, "Run without a window and print what happened");
    app.add_flag("--has-window", o.hasWindowQuery, "Exit with 0 when this build can open a window");
    // Zero is a valid count, so the value alone cannot show whether the option was given; the
    // option's own count decides that after parsing.
    int frames = 0;
    auto* framesOption = app.add_option("--frames", frames, "Run exactly N frames (fixed step)")
                             ->check(CLI::Range(0, 100000000));
    int levels = 0;
    auto* levelsOption =
        app.add_option("--levels", levels,
                       "Headless, the built-in player plays N levels from the menu (as --autoplay), then "
                       "stops at the menu")
            ->check(CLI::Range(0, 100000));
    app.add_option("--data-dir", o.dataDir, "Folder for saved data (default: the user's data folder)")
        ->check(NON_EMPTY_PATH);
    app.add_option("--report", o.reportPath, "Write a JSON report of the run to this file")
        ->check(NON_EMPTY_PATH);
    app.add_option("--popup", o.popup,
                   "Developer: show a popup (confirm, dialogue, notification) after start-up")
        ->check(CLI::IsMember({"confirm", "dialogue", "notification"}));
    app.add_option("--screenshot", o.screenshotPath,
                   "Render --frames frames (fixed step, default 1) in a window and write a PNG")
        ->check(NON_EMPTY_PATH);
    app.add_flag("--fixed-step", o.fixedStep,
                 "Windowed: every drawn frame advances the game by one fixed step, as --screenshot does, "
                 "so frame N looks the same however fast the display runs");
    auto* autoplay =
        app.add_flag("--autoplay", o.autoplay,
                     "Headless, the built-in player plays the game from the menu with a scripted "
                     "finger, every level of the list once (or --levels N), and the report lists "
                     "each level");
    auto* autoplayCups = app.add_flag(
        "--autoplay-cups", o.autoplayCups,
        "Developer: in a window, the built-in player plays each level's cups with a scripted finger "
        "(the menu and the result screen stay the player's)");
    auto* script =
        app.add_option("--script", o.scriptPath,
                       "Headless: replay this touch script (see README.md), then run a short settle "
                       "(or exactly --frames frames)")
            ->check(NON_EMPTY_PATH);
    // `script` and `autoplayCups` must be declared before this point because the exclusions need
    // their pointers. An exclusion in CLI11 works both ways, so it is stated on one side only.
    app.add_option("--record", o.recordPath,
                   "Write the touches of the run as a touch script to this file: the player's in a window "
                   "(implies --fixed-step; written when the window closes) or the built-in player's")
        ->check(NON_EMPTY_PATH)
        ->excludes(script)
        // The window's recording holds the window's touches only.
        ->excludes(autoplayCups);
    script->excludes(autoplay);
    // Needed besides the exclusion of --autoplay: --levels turns autoplay on only after parsing,
    // too late for the parser to see `--script a --levels 3` as a clash.
    script->excludes(levelsOption);
    app.add_option("--scene", o.scene,
                   "Show this scene or object template asset (address name or key) instead of the game");
    app.add_option("--assets", o.assetsDir, "Content folder (default: the built-in assets)")
        ->check(NON_EMPTY_PATH);
    // The default shown in the help is read from the field at this call, so the field must already
    // hold it.
    app.add_option("--seed", o.seed, "Seed of the random generator; two runs with one seed are equal")
        ->capture_default_str();
    // `tidora levels check [FILES...]`
    CLI::App* checkCommand = LevelsCommand(app)->add_subcommand(
        "check",
        "Check level templates (default: every level of the game's list) against the level rules and prove "
        "every cup solvable; one line per problem, exit status 1 when any is found");
    checkCommand->fallthrough();
    checkCommand->add_option("files", o.levelsCheck.files,
                             "Level template files to check instead of the list");
    // Left empty when the option is absent, which stays distinct from an explicit 0.
    checkCommand
        ->add_option("--solutions", o.levelsCheck.solutionsCap,
                     "Count each cup's distinct arrangements up to N for its figures (0: do not count; "
                     "counting is the slow part of a check)")
        ->check(CLI::Range(0, 1000000));
    // Runs only when `check` was given, with or without files, so an empty file list can still be
    // a request.
    checkCommand->callback([&o] { o.levelsCheck.requested = true; });

    RunOptions::LevelsGenerate& generate = o.levelsGenerate;
    CLI::App* generateCommand = LevelsCommand(app)->add_subcommand(
        "generate",
        "Write new level files (LevelNN.json), every cup proved solvable, and print their figures");
    // Separate from the program's own --seed, and the position decides: `tidora --seed 5 levels
    // generate --seed 7` sets the game's seed to 5 and the designs' seed to 7.
    generateCommand->add_option("--seed", generate.seed, "Seed of the designs: one seed, the same files")
        ->required();
    generateCommand->add_option("--count", generate.count, "How many levels to write")
        ->required()
        ->check(CLI::Range(1, 999));
    generateCommand
        ->add_option("--first-index", generate.firstIndex, "Number of the first level (its file name)")
        ->capture_default_str()
        ->check(CLI::Range(1, 9999));
    // Kept apart from the result so that an absent option leaves `difficulty` empty:
    // `--first-index 12` alone does not store a 12 there.
    int difficulty = 0;
    auto* difficultyOption =
        generateCommand
            ->add_option(
                "--difficulty", difficulty,
                "Difficulty of the first level as a level number: 1 is like the first hand-made level, "
                "10 like the tenth, 40 and above the hardest; each further level is one harder "
                "(default: the first index)")
            ->check(CLI::Range(1, 99));
    generateCommand
        ->add_option("--out", generate.outDir, "Folder to write the level files to (made if missing)")
        ->required()
        ->check(NON_EMPTY_PATH);
    generateCommand->add_flag("--overwrite", generate.overwrite, "Replace level files already in the folder");
    try {
        // Asking for help also ends in an exception, so the handler below serves both help and
        // errors.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the message and gives the matching code: 0 for help, nonzero for an
        // error.
        parsed.exitCode = app.exit(e);
        return parsed;
    }
    // `--frames 0` stores 0, while leaving the option out keeps the field empty.
    if (framesOption->count() > 0) {
        o.frames = frames;
    }
    if (levelsOption->count() > 0) {
        o.levels = levels;
        o.autoplay = true;  // the levels are played by the built-in player
    }
    if (!o.recordPath.empty() && !o.screenshotPath.empty()) {
        // A screenshot run has no player whose touches could be recorded.
        parsed.exitCode = app.exit(CLI::ExcludesError("--record", "--screenshot"));
        return parsed;
    }
    // Meaningful only after parsing, so it cannot move up to where the command is declared.
    generate.requested = generateCommand->parsed();
    if (difficultyOption->count() > 0) {
        generate.difficulty = difficulty;
    }
    return parsed;
}

}  // namespace tidora
