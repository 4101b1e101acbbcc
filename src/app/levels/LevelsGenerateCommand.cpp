/*
 * Runs the level generation command from checked options to written files. The options are tested
 * first, then the output folder is made, the turning rule is read from the game's configuration
 * and existing files are looked for; only then are levels generated. All levels are generated
 * before the first one is written, and the list text is printed after the last file. Each problem
 * that ends the run is reported on the error stream with status 1, while a missing configuration
 * only gives a warning and a default.
 */
#include "app/levels/LevelsGenerateCommand.h"

#include <fstream>
#include <ostream>
#include <system_error>

#include "app/levels/LevelGenerator.h"
#include "app/levels/LevelListEntries.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"

namespace tidora {

namespace {

// The shipped game lets the player turn items from the third level on.
constexpr int SHIPPED_TURNING_FROM_LEVEL = 3;

// The game turns items on level index i (from 0) when m_allowRotationAfterLevel - 1 < i, that is
// from level number m_allowRotationAfterLevel + 1 on.
int TurningFromLevel(const std::filesystem::path& assets, std::ostream& err) {
    const AssetCatalog catalog = AssetCatalog::Load(assets);
    if (const CatalogEntry* entry = catalog.FindByName("GameConfig")) {
        if (const std::optional<Json> config = ContentFile::ReadJson(catalog.PathOf(*entry))) {
            // A missing catalogue entry, an unreadable file, an absent key and a non-integer value
            // all fall through to the warning below. A value of 2 gives 3, the same as the shipped
            // default.
            const auto found = config->find("m_allowRotationAfterLevel");
            if (found != config->end() && found->is_number_integer()) {
                return found->get<int>() + 1;
            }
        }
    }
    err << "tidora levels generate: no game configuration in " << assets.string()
        << "; turning is allowed from level " << SHIPPED_TURNING_FROM_LEVEL << " as in the shipped game\n";
    return SHIPPED_TURNING_FROM_LEVEL;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& problem) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing before the test flushes the buffer, so a write that fails only then, on a full disk
    // for example, is still reported. A failed open shows up in the same test.
    file.close();
    if (!file) {
        problem = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

int RunLevelsGenerate(const RunOptions::LevelsGenerate& options, const std::filesystem::path& assets,
                      std::ostream& out, std::ostream& err) {
    const char* const command = "tidora levels generate: ";
    // Without --difficulty the first index stands in for it, and so has to pass the same range
    // check below.
    const int difficulty = options.difficulty.value_or(options.firstIndex);
    if (options.count < 1) {
        err << command << "--count must be at least 1\n";
        return 1;
    }
    if (options.firstIndex < 1) {
        err << command << "--first-index must be at least 1\n";
        return 1;
    }
    if (difficulty < LevelDesigner::EASIEST || difficulty > LevelDesigner::MAX_DIFFICULTY) {
        err << command << "--difficulty must be between " << LevelDesigner::EASIEST << " and "
            << LevelDesigner::MAX_DIFFICULTY << "\n";
        return 1;
    }
    if (options.outDir.empty()) {
        err << command << "--out names no folder\n";
        return 1;
    }

    const std::filesystem::path folder(options.outDir);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        err << command << "cannot make the folder " << folder.string()
            << (error ? ": " + error.message() : std::string(": a file of that name is in the way")) << "\n";
        return 1;
    }
    GenerateRequest request;
    request.seed = options.seed;
    request.count = options.count;
    request.firstIndex = options.firstIndex;
    request.difficulty = difficulty;
    request.turningFromLevel = TurningFromLevel(assets, err);
    // All names are checked before any level is generated, so a clash ends the run with no level
    // written. Only the number is filled in, so the check relies on Name() needing nothing else;
    // first index 5 with count 3 looks for levels 5, 6 and 7.
    if (!options.overwrite) {
        for (int i = 0; i < request.count; ++i) {
            LevelDesign named;
            named.number = request.firstIndex + i;
            const std::filesystem::path path = folder / (named.Name() + ".json");
            if (std::filesystem::exists(path, error)) {
                err << command << path.string() << " exists already; pass --overwrite to replace it\n";
                return 1;
            }
        }
    }

    const std::vector<GeneratedLevel> levels =
        LevelGenerator::Generate(request, [&out](const GeneratedLevel& level) {
            out << LevelDifficulty::Line(level.design, level.figures) << "\n" << std::flush;
        });
    LevelListEntries entries;
    // Files go out one at a time: a failure here ends the run with the earlier files left in the
    // folder and without the list text.
    for (const GeneratedLevel& level : levels) {
        if (!level.figures.AllSolved()) {
            // The generator hands out proved cups only; a level that is not is never written.
            err << command << level.design.Name() << " could not be proved solvable\n";
            return 1;
        }
        std::string problem;
        if (!WriteFile(folder / (level.design.Name() + ".json"), level.text, problem)) {
            err << command << problem << "\n";
            return 1;
        }
        entries.Add(level.design.number, level.key);
    }
    out << "Wrote " << levels.size() << " level file" << (levels.size() == 1 ? "" : "s") << " to "
        << folder.string() << ". For the game's list:\n"
        << entries.Text();
    return 0;
}

}  // namespace tidora
