/*
 * Builds one application, then loads levels into it one at a time, holding each to the rules and
 * asking for a proof of the cups that pass. Errors logged along the way collect in the capture,
 * and each stage drains it with Take under the file then being worked on, so the order of Take
 * calls decides which file a problem is filed against. Report prints problems and adds them to
 * m_problems, whose size gives the final count and the exit status. The constructor only gathers
 * startup problems; Run prints them before any level is checked.
 */
#include "app/levels/LevelCheck.h"

#include <fmt/format.h>

#include <ostream>
#include <system_error>

#include "app/Application.h"
#include "app/levels/ContentErrorCapture.h"
#include "app/levels/CupRules.h"
#include "app/levels/LevelSource.h"
#include "game/cup/CupController.h"
#include "game/level/GameConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DataAsset.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/storage/MemoryPreferences.h"

namespace tidora {

namespace {

ApplicationSettings Settings(const LevelCheckOptions& options) {
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    settings.assetsDir = options.assetsDir;
    return settings;
}

// The data asset of the catalogue named `name` as a `T`, and the file it was read from; null (the
// reason logged or returned) when it cannot be read.
template <typename T>
std::shared_ptr<T> ReadConfig(Application& application, const char* name, std::string& file,
                              std::string& missing) {
    const AssetCatalog& catalog = application.Assets().Catalog();
    const CatalogEntry* entry = catalog.FindByName(name);
    if (entry == nullptr) {
        missing = std::string(name) + " is not in the catalogue";
        return nullptr;
    }
    // Set before the text is read, so the caller has the file's name even when reading or parsing
    // then fails.
    file = catalog.PathOf(*entry).string();
    const std::optional<std::string> text = ContentFile::ReadText(catalog.PathOf(*entry));
    // `missing` is left as it was here, so the constructor adds no catalogue problem of its own
    // for an unreadable file.
    if (!text) {
        return nullptr;
    }
    std::shared_ptr<T> read = DataAsset::Parse(*text, file, application.Types()).As<T>();
    // The file was read but yields no `T`. `name` serves both as the asset's name and as the
    // type's in the message.
    if (!read) {
        missing = std::string(name) + " is not a " + name;
    }
    return read;
}

// Compares resolved paths, so "levels/../levels/A.json" matches "levels/A.json". A path that
// cannot be resolved matches nothing, not even itself.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

}  // namespace

// The capture is created in the initialiser list, before the application, so that errors logged
// while the application starts are collected too.
LevelChecker::LevelChecker(const LevelCheckOptions& options, std::ostream& out)
    : m_options(options), m_out(out), m_errors(std::make_unique<ContentErrorCapture>()) {
    m_application = std::make_unique<Application>(Settings(options));
    const std::string catalogFile =
        (m_application->Assets().Catalog().Root() / AssetCatalog::FILE_NAME).string();
    std::string missing;
    m_core = ReadConfig<GameCoreConfig>(*m_application, "GameCoreConfig", m_coreFile, missing);
    if (!missing.empty()) {
        m_problems.push_back(LevelProblem{catalogFile, "$", missing});
    }
    std::string gameFile;
    missing.clear();
    m_game = ReadConfig<GameConfig>(*m_application, "GameConfig", gameFile, missing);
    if (!missing.empty()) {
        m_problems.push_back(LevelProblem{catalogFile, "$", missing + "; its defaults are used"});
    }
    // From here on m_game is not null, which TurningAllowed and CheckLevel rely on when they
    // dereference it. m_core gets no such fallback, so its users test it first.
    if (!m_game) {
        m_game = std::make_shared<GameConfig>();
    }
    LevelProblems early = m_errors->Take(catalogFile);
    m_problems.insert(m_problems.end(), early.begin(), early.end());
}

LevelChecker::~LevelChecker() {
    // The application's objects go before the capture stops listening.
    m_application.reset();
    m_errors.reset();
}

void LevelChecker::Report(LevelProblems problems) {
    for (LevelProblem& problem : problems) {
        // The line is printed before the problem is moved into m_problems, as a moved-from problem
        // has no dependable text.
        m_out << problem.Line() << '\n';
        m_problems.push_back(std::move(problem));
    }
}

// With AllowRotationAfterLevel() at 5, index 4 may not turn (4 < 4 fails) and index 5 is the first
// that may. The index is cast to int because a setting of 0 gives -1, which must stay below index
// 0; compared as unsigned it would become a huge number and forbid turning everywhere.
bool LevelChecker::TurningAllowed(size_t listIndex) const {
    // On the first way through the list the player's level index is the list index.
    return m_game->AllowRotationAfterLevel() - 1 < static_cast<int>(listIndex);
}

std::vector<ListedLevel> LevelChecker::CheckList() {
    std::vector<ListedLevel> levels;
    if (!m_core) {
        return levels;
    }
    Report(CheckLevelList(*m_core, m_coreFile, m_application->Assets().Catalog(), levels));
    return levels;
}

void LevelChecker::CheckLevel(const std::filesystem::path& file, std::optional<size_t> listIndex) {
    const std::string name = file.string();
    const bool turning = listIndex ? TurningAllowed(*listIndex) : true;
    ++m_counts.levels;
    m_out << "level " << name << ": "
          << (listIndex
                  ? fmt::format("list index {}, turning {}", *listIndex, turning ? "allowed" : "not allowed")
                  : std::string("not in the list, turning assumed allowed"))
          << '\n';
    // Drains what was logged before this level loads, so that the later Takes hold only what the
    // level itself causes.
    Report(m_errors->Take(name));
    const std::shared_ptr<const ObjectTemplate> level = ObjectTemplate::Load(file);
    if (!level) {
        Report(m_errors->Take(name));
        return;
    }
    LevelSource source(name, level);
    Application& app = *m_application;
    SceneObject* root = level->Instantiate(app.Assets().Content(), app.Scenes(), nullptr,
                                           app.ProjectContainer(), &source.Sources());
    // These errors open the level's problem list, which is printed in one go at the end. The cups'
    // figure lines therefore come out before the problems of the same level.
    LevelProblems problems = m_errors->Take(name);
    if (root == nullptr) {
        Report(std::move(problems));
        return;
    }
    const LevelParts parts = CheckLevelTree(*root, source, problems);
    if (onLevel) {
        onLevel(parts);
    }
    // `turning` here is the same value given to ProveCup below, so the rules and the proof judge
    // the cup under the same conditions.
    const CupView view{*m_game, parts.mainCamera, app.GetEngine().GetScreen(), turning};
    for (CupController* cup : parts.cups) {
        ++m_counts.cups;
        // A cup that fails here is still counted, but gets no proof, no figures line and no onCup
        // call. DeInit is likewise called only for a cup that CheckCup left initialised.
        if (CheckCup(*cup, source, view, problems)) {
            const CupProof proof = ProveCup(*cup, turning, m_options.solutionsCap);
            LevelProblems unproved = ProofProblems(proof, *cup, source);
            problems.insert(problems.end(), unproved.begin(), unproved.end());
            m_out << "  cup " << cup->Name() << ": " << FiguresText(proof.figures) << '\n';
            if (onCup) {
                onCup(*cup, proof);
            }
            cup->DeInit();
        }
    }
    root->Destroy();
    // The frame runs after Destroy and before the last Take, so errors logged while the level is
    // torn down count against this level and not the next.
    app.Loop().RunFrames(1);
    LevelProblems late = m_errors->Take(name);
    problems.insert(problems.end(), late.begin(), late.end());
    Report(std::move(problems));
}

int LevelChecker::Run() {
    // Problems found while the application and its configuration were read.
    LevelProblems early = std::move(m_problems);
    // Report appends to m_problems, so the list must be empty first or the early problems would be
    // counted twice. A moved-from vector is not guaranteed to be empty, hence the explicit clear.
    m_problems.clear();
    Report(std::move(early));
    if (m_options.files.empty()) {
        m_listed = CheckList();
        for (const ListedLevel& level : m_listed) {
            CheckLevel(level.file, level.listIndex);
        }
    } else {
        // The list only tells whether a given level's items may turn; its own problems are not
        // the given files'.
        std::vector<ListedLevel> listed;
        if (m_core) {
            CheckLevelList(*m_core, m_coreFile, m_application->Assets().Catalog(), listed);
        }
        for (const std::string& file : m_options.files) {
            std::optional<size_t> index;
            for (const ListedLevel& level : listed) {
                // The first match wins: a file listed at indexes 2 and 11 is checked as index 2.
                // Testing `index` first also spares resolving paths once a match is found.
                if (!index && SameFile(level.file, file)) {
                    index = level.listIndex;
                }
            }
            CheckLevel(file, index);
        }
    }
    m_counts.problems = m_problems.size();
    m_out << fmt::format("checked {} levels, {} cups: {} problems", m_counts.levels, m_counts.cups,
                         m_counts.problems)
          << '\n';
    return m_problems.empty() ? 0 : 1;
}

int RunLevelCheck(const LevelCheckOptions& options, std::ostream& out) {
    // Errors become problem lines; the console would only repeat them.
    Log::SetConsoleEnabled(false);
    int status = 1;
    {
        // The inner scope destroys the checker while the console is still off, so errors logged
        // during its teardown do not reach the console either.
        LevelChecker checker(options, out);
        status = checker.Run();
    }
    Log::SetConsoleEnabled(true);
    return status;
}

}  // namespace tidora
