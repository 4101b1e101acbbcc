#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Application;
class BaseGameState;
class DiscreteGrid;
class RibbonItems;
class TetrisMode;

// Keeps one record per level played, for the run's report: a level runs from the entry of its
// level start state to the next entry of a menu state (or the next level's start, or the end of
// the run). Each record holds the level's id and list index, its frames and game time, the items
// set down in cups (moves), the turns and scrolls on the item row, the change of the coin balance, the states
// entered, the log warnings and errors, and whether the level was completed. Fed by the run recorder; reads
// the application for the rest.
class LevelRecorder {
public:
    struct StatePoint {
        uint64_t frame;
        std::string stateClass;
    };
    struct Record {
        std::string levelId;
        int index = -1;  // the player's level index when the level started
        uint64_t firstFrame = 0;
        uint64_t lastFrame = 0;
        double startTime = 0;
        double endTime = 0;
        int moves = 0;
        int turns = 0;    // items turned on the row by a tap
        int scrolls = 0;  // scrolls of the row
        double coinsAtStart = 0;
        double coinsAtEnd = 0;
        bool completed = false;
        bool ended = false;  // false: the run stopped while it was played
        std::vector<StatePoint> states;
        std::vector<LogLine> log;  // warnings and errors only
    };

    explicit LevelRecorder(Application& application);
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    void OnStateEntered(BaseGameState& state);
    void OnLog(const LogLine& line);

    const std::vector<Record>& Levels() const { return m_levels; }
    // The records as the report lists them; a level still being played ends at the current frame.
    nlohmann::ordered_json Report() const;

private:
    void OnFrame();
    void Start(int index);
    void Finish();
    // The figures that change while a level is played, as they are now.
    void Refresh(Record& record) const;
    double Coins() const;
    TetrisMode* CurrentMode() const;

    Application& m_application;
    std::vector<Record> m_levels;
    bool m_playing = false;
    ObjectRef<DiscreteGrid> m_grid;  // the cup grid whose set-downs are counted
    Disposable m_gridWatch;
    ObjectRef<RibbonItems> m_ribbon;  // the item row whose turns and scrolls are counted
    DisposableGroup m_ribbonWatch;
    Disposable m_frames;
};

}  // namespace tidora
