#include "app/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "core/loading/LoadingScreenController.h"

namespace tidora {

RunRecorder::RunRecorder() {
    Log::AddSink(this);
}

RunRecorder::RunRecorder(Application& application) : RunRecorder() {
    Watch(application);
}

void RunRecorder::Watch(Application& application) {
    m_application = &application;
    m_subscriptions += application.Scenes().EventSceneLoaded.Subscribe([this](Scene scene, LoadSceneMode) {
        if (scene.BuildIndex() == 0) {
            WatchLoadingScreen();
        }
    });
}

size_t RunRecorder::Count(LogSeverity severity) const {
    return static_cast<size_t>(std::count_if(m_log.begin(), m_log.end(),
                                             [&](const LogLine& line) { return line.severity == severity; }));
}

RunRecorder::~RunRecorder() {
    Log::RemoveSink(this);
}

void RunRecorder::WatchLoadingScreen() {
    auto* screen = m_application->Scenes().FindComponent<LoadingScreenController>(true);
    if (!screen) {
        Log::Warning("The start scene has no loading screen to watch");
        return;
    }
    m_subscriptions += screen->EventProgressShown.Subscribe([this](float shown, float target) {
        const uint64_t frame = m_application->Loop().FrameCount();
        const bool shownChanged = m_shown.empty() || m_shown.back().value != shown;
        const bool targetChanged = m_targets.empty() || m_targets.back().value != target;
        if (shownChanged || targetChanged) {
            m_shown.push_back({frame, shown});
        }
        if (targetChanged) {
            m_targets.push_back({frame, target});
        }
    });
}

nlohmann::ordered_json RunRecorder::Report() const {
    nlohmann::ordered_json report;
    report["frames"] = m_application ? m_application->Loop().FrameCount() : 0;
    report["startup_finished"] = m_application && m_application->IsStartupFinished();
    auto points = [](const std::vector<ProgressPoint>& list) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& point : list) {
            // Six decimals: enough to read, and free of float-to-double noise.
            array.push_back({point.frame, std::round(static_cast<double>(point.value) * 1e6) / 1e6});
        }
        return array;
    };
    report["loading_progress"] = points(m_shown);
    report["loading_targets"] = points(m_targets);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& line : m_log) {
        log.push_back({{"severity", std::string(ToString(line.severity))}, {"text", line.text}});
    }
    report["log"] = std::move(log);
    return report;
}

std::string RunRecorder::ReportText() const {
    // The log is valid UTF-8 already; replacing keeps any other quoted text from aborting the dump.
    return Report().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tidora
