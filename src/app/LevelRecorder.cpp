/*
 * Splits the run into levels from three inputs: state entries open and close a record, log lines
 * are added to it, and a check on each frame keeps the counting subscriptions on the grid and item
 * row in play. While m_playing is true, the last element of m_levels is the open record, and the
 * handlers write to it through back(). Closing a record also drops the subscriptions, so nothing
 * is counted between levels.
 */
#include "app/LevelRecorder.h"

#include <cmath>

#include "app/Application.h"
#include "data/user/User.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/LevelStartState.h"
#include "gamecore/states/MenuState.h"

namespace tidora {

namespace {

// The float 0.1, which reads as 0.10000000149 in a double, comes out as 0.1.
double Rounded(double value) {
    // Six decimals: enough to read, and free of float-to-double noise.
    return std::round(value * 1e6) / 1e6;
}

}  // namespace

LevelRecorder::LevelRecorder(Application& application) : m_application(application) {
    // The callback captures this, which is why the recorder cannot be copied. Its handle is the
    // last member, so it is released first on destruction, before the state that the callback
    // uses.
    m_frames = application.Loop().EveryUpdate([this] { OnFrame(); });
}

void LevelRecorder::OnStateEntered(BaseGameState& state) {
    if (dynamic_cast<LevelStartState*>(&state) != nullptr) {
        // Closes a level that went straight into the next one without a menu; it does nothing if
        // no level is open.
        Finish();
        const auto user = m_application.ProjectContainer().TryResolve<User>();
        // An index of -1 marks a level started without user data. The code then runs on below, so
        // the start state is the first one listed in the new record.
        Start(user && user->Data() ? user->Data()->CurrentLevelIndex.Value() : -1);
    } else if (m_playing && dynamic_cast<MenuState*>(&state) != nullptr) {
        // The menu state is noted as the record's last state before it closes. A menu entered
        // outside a level is ignored.
        m_levels.back().states.push_back({m_application.Loop().FrameCount(), state.StateName()});
        Finish();
        return;
    }
    if (!m_playing) {
        return;
    }
    Record& record = m_levels.back();
    record.states.push_back({m_application.Loop().FrameCount(), state.StateName()});
    if (dynamic_cast<LevelCompleteState*>(&state) != nullptr) {
        record.completed = true;
    }
}

void LevelRecorder::OnLog(const LogLine& line) {
    // The check on m_playing also protects back(), as the list is empty until the first level
    // starts.
    if (m_playing && line.severity != LogSeverity::Info) {
        m_levels.back().log.push_back(line);
    }
}

void LevelRecorder::Start(int index) {
    Record record;
    record.index = index;
    const auto config = m_application.ProjectContainer().TryResolve<GameCoreConfig>();
    LevelRecord listed;
    // If the index is not in the list the id stays empty, and Refresh fills it from the level
    // loader.
    if (config && config->m_levelsConfig && config->m_levelsConfig->TryGetLevelConfig(listed, index)) {
        record.levelId = listed.LevelId;
    }
    record.firstFrame = m_application.Loop().FrameCount();
    record.startTime = m_application.Loop().Time();
    record.coinsAtStart = Coins();
    m_levels.push_back(std::move(record));
    m_playing = true;
    // The local record has been moved from, so the stored one is refreshed. This sets its end to
    // its start, which leaves valid figures from the first frame on.
    Refresh(m_levels.back());
}

void LevelRecorder::Finish() {
    if (!m_playing) {
        return;
    }
    Record& record = m_levels.back();
    // Takes the closing frame, time and coins while the record is still the open one.
    Refresh(record);
    record.ended = true;
    m_playing = false;
    // OnFrame does nothing once m_playing is false, so the watches must be dropped here, or later
    // events would still count on the closed record. Resetting the references makes the next level
    // subscribe again even if it uses the same grid or row.
    m_gridWatch.Dispose();
    m_grid.Reset();
    m_ribbonWatch.Dispose();
    m_ribbon.Reset();
}

// Writes only to the record it is given, so that Report can use it on a copy.
void LevelRecorder::Refresh(Record& record) const {
    record.lastFrame = m_application.Loop().FrameCount();
    record.endTime = m_application.Loop().Time();
    record.coinsAtEnd = Coins();
    if (record.levelId.empty()) {
        // Past the end of the list the level is the repeat policy's pick: named by what is shown.
        if (const auto loader = m_application.ProjectContainer().TryResolve<LevelLoader>()) {
            record.levelId = loader->CurrentLevelId();
        }
    }
}

double LevelRecorder::Coins() const {
    const auto user = m_application.ProjectContainer().TryResolve<User>();
    return user ? user->CoinsCount() : 0;
}

TetrisMode* LevelRecorder::CurrentMode() const {
    const auto loader = m_application.ProjectContainer().TryResolve<LevelLoader>();
    // Each step may be missing between levels or while one loads, and a level or mode of another
    // type also gives null; the caller then drops its watches.
    auto* level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
    return level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
}

void LevelRecorder::OnFrame() {
    if (!m_playing) {
        return;
    }
    // Cups come and go within a level; what is done is counted on the cup and the row in play.
    TetrisMode* mode = CurrentMode();
    CupController* cup = mode ? mode->CurrentCupController() : nullptr;
    DiscreteGrid* grid = cup ? cup->Grid() : nullptr;
    // An unchanged grid keeps its subscription, so one landing counts as one move. A new grid, or
    // none, first releases the old one.
    if (grid != m_grid.Get()) {
        m_gridWatch.Dispose();
        m_grid = ObjectRef<DiscreteGrid>(grid);
        if (grid != nullptr) {
            m_gridWatch =
                grid->EventItemLanded.Subscribe([this](DiscreteTransform&) { ++m_levels.back().moves; });
        }
    }
    RibbonItems* ribbon = mode ? mode->Ribbon() : nullptr;
    if (ribbon != m_ribbon.Get()) {
        // The group holds both the turn and the scroll subscription, so one call releases the pair
        // before the new row's are added.
        m_ribbonWatch.Dispose();
        m_ribbon = ObjectRef<RibbonItems>(ribbon);
        if (ribbon != nullptr) {
            m_ribbonWatch += ribbon->EventItemTurned.Subscribe([this] { ++m_levels.back().turns; });
            m_ribbonWatch += ribbon->EventScrollStarted.Subscribe([this] { ++m_levels.back().scrolls; });
        }
    }
}

nlohmann::ordered_json LevelRecorder::Report() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (size_t i = 0; i < m_levels.size(); ++i) {
        // Works on a copy: an open level is brought up to the current frame for the report while
        // the kept record stays as it is.
        Record record = m_levels[i];
        if (!record.ended) {
            Refresh(record);
        }
        nlohmann::ordered_json states = nlohmann::ordered_json::array();
        for (const StatePoint& point : record.states) {
            // Each state becomes a pair of frame and class name, such as [300, "MenuState"].
            states.push_back({point.frame, point.stateClass});
        }
        nlohmann::ordered_json log = nlohmann::ordered_json::array();
        for (const LogLine& line : record.log) {
            log.push_back({{"severity", std::string(ToString(line.severity))}, {"text", line.text}});
        }
        // The ordered JSON type keeps the keys in the order written here. The coin change is
        // rounded to a whole number, so 12.6 is reported as 13.
        levels.push_back({{"level_id", record.levelId},
                          {"index", record.index},
                          {"completed", record.completed},
                          {"ended", record.ended},
                          {"first_frame", record.firstFrame},
                          {"last_frame", record.lastFrame},
                          {"frames", record.lastFrame - record.firstFrame},
                          {"game_seconds", Rounded(record.endTime - record.startTime)},
                          {"moves", record.moves},
                          {"turns", record.turns},
                          {"scrolls", record.scrolls},
                          {"coins", std::llround(record.coinsAtEnd - record.coinsAtStart)},
                          {"states", std::move(states)},
                          {"log", std::move(log)}});
    }
    return levels;
}

}  // namespace tidora
