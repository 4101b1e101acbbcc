#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class Application;

// Watches a run and keeps what the report shows: the log lines, and the loading screen's shown
// progress and target with the frame of each change.
class RunRecorder : public ILogSink {
public:
    struct ProgressPoint {
        uint64_t frame;
        float value;
    };

    explicit RunRecorder(Application& application);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void Write(const LogLine& line) override { m_log.push_back(line); }

    const std::vector<LogLine>& LogLines() const { return m_log; }
    const std::vector<ProgressPoint>& ShownProgress() const { return m_shown; }
    const std::vector<ProgressPoint>& TargetProgress() const { return m_targets; }

    nlohmann::ordered_json Report() const;

private:
    void WatchLoadingScreen();

    Application& m_application;
    std::vector<LogLine> m_log;
    std::vector<ProgressPoint> m_shown;
    std::vector<ProgressPoint> m_targets;
    DisposableGroup m_subscriptions;
};

}  // namespace tidora
