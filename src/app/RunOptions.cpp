#include "app/RunOptions.h"

#include <CLI/CLI.hpp>

namespace tidora {

namespace {

// An empty path would silently mean the default (for --data-dir, the player's real folder).
const CLI::Validator NON_EMPTY_PATH(
    [](std::string& value) {
        return value.empty() ? std::string("an empty path is not allowed") : std::string();
    },
    "PATH");

}  // namespace

ParsedOptions ParseRunOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    RunOptions& o = parsed.options;
    CLI::App app{"Tidora: restock the fridge."};
    app.add_flag("--headless", o.headless, "Run without a window and print what happened");
    app.add_flag("--has-window", o.hasWindowQuery, "Exit with 0 when this build can open a window");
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
    app.add_option("--record", o.recordPath,
                   "Write the touches of the run as a touch script to this file: the player's in a window "
                   "(implies --fixed-step; written when the window closes) or the built-in player's")
        ->check(NON_EMPTY_PATH)
        ->excludes(script)
        // The window's recording holds the window's touches only.
        ->excludes(autoplayCups);
    script->excludes(autoplay);
    script->excludes(levelsOption);
    app.add_option("--scene", o.scene,
                   "Show this scene or object template asset (address name or key) instead of the game");
    app.add_option("--assets", o.assetsDir, "Content folder (default: the built-in assets)")
        ->check(NON_EMPTY_PATH);
    app.add_option("--seed", o.seed, "Seed of the random generator; two runs with one seed are equal")
        ->capture_default_str();
    // `tidora levels check [FILES...]`
    CLI::App* levelsCommand = nullptr;
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        levelsCommand = command->get_name() == "levels" ? command : levelsCommand;
    }
    if (levelsCommand == nullptr) {
        levelsCommand = app.add_subcommand("levels", "Level tools");
        levelsCommand->require_subcommand(1);
        levelsCommand->fallthrough();
    }
    CLI::App* checkCommand = levelsCommand->add_subcommand(
        "check",
        "Check level templates (default: every level of the game's list) against the level rules and prove "
        "every cup solvable; one line per problem, exit status 1 when any is found");
    checkCommand->fallthrough();
    checkCommand->add_option("files", o.levelsCheck.files,
                             "Level template files to check instead of the list");
    checkCommand->callback([&o] { o.levelsCheck.requested = true; });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = app.exit(e);
        return parsed;
    }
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
    return parsed;
}

}  // namespace tidora
