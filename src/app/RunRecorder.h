#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// Watches a run and keeps what the report shows: the log lines, the loading screen's shown
// progress and target with the frame of each change, and the states the game entered with their
// frames. The log is kept from construction, so a recorder made before the application also holds
// what building the application logged. The analytics events and the saved documents are read
// from the application when the report is made.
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

    void Write(const LogLine& line) override { m_log.push_back(line); }

    const std::vector<LogLine>& LogLines() const { return m_log; }
    const std::vector<ProgressPoint>& ShownProgress() const { return m_shown; }
    const std::vector<ProgressPoint>& TargetProgress() const { return m_targets; }
    const std::vector<StatePoint>& States() const { return m_states; }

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
    void RecordStateEntry(std::string stateClass);

    Application* m_application = nullptr;
    std::vector<LogLine> m_log;
    std::vector<ProgressPoint> m_shown;
    std::vector<ProgressPoint> m_targets;
    std::vector<StatePoint> m_states;
    DisposableGroup m_subscriptions;
    bool m_watchingStates = false;
};

}  // namespace tidora
