#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelRecorder.h"
#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;
class BaseGameState;

// Watches a run and keeps what the report shows: the log lines, the loading screen's shown
// progress and target with the frame of each change, and the states the game entered with their
// frames, and per level played what the level recorder keeps. The log is kept from construction, so
// a recorder made before the application also holds what building the application logged. The
// analytics events and the saved documents are read from the application when the report is made.
class RunRecorder : public ILogSink {
public:
    struct ProgressPoint {
        uint64_t frame;
        float value;
    };
    struct StatePoint {
        uint64_t frame;
        std::string stateClass;
    };

    RunRecorder();
    explicit RunRecorder(Application& application);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void Write(const LogLine& line) override;

    const std::vector<LogLine>& LogLines() const { return m_log; }
    const std::vector<ProgressPoint>& ShownProgress() const { return m_shown; }
    const std::vector<ProgressPoint>& TargetProgress() const { return m_targets; }
    const std::vector<StatePoint>& States() const { return m_states; }
    // The levels played so far; empty before `Watch`.
    const std::vector<LevelRecorder::Record>& Levels() const;

    // Follows the loading screen of `application` from its start scene on.
    void Watch(Application& application);
    // Counts of the kept log lines.
    size_t Count(LogSeverity severity) const;

    nlohmann::ordered_json Report() const;
    // The report as JSON text; never fails on the text it quotes.
    std::string ReportText() const;

private:
    void WatchLoadingScreen();
    // From the first scene load on which the game's state manager proxy is there.
    void WatchStates();
    void RecordStateEntry(BaseGameState& state);

    Application* m_application = nullptr;
    std::vector<LogLine> m_log;
    std::vector<ProgressPoint> m_shown;
    std::vector<ProgressPoint> m_targets;
    std::vector<StatePoint> m_states;
    std::unique_ptr<LevelRecorder> m_levels;
    DisposableGroup m_subscriptions;
    bool m_watchingStates = false;
};

}  // namespace tidora
