/*
 * Gathers a run's history as it happens and turns it into JSON on demand. Log lines arrive through
 * the sink; scene loads lead to the loading screen and to the state manager, whose events fill the
 * progress and state lists. Log lines and state entries are also passed on to the level recorder,
 * which exists only after `Watch`. The application is kept as a plain pointer, so it must still be
 * alive when a report is made.
 */
#include "app/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "core/loading/LoadingScreenController.h"
#include "data/DataModel.h"
#include "data/IPersistenceExtensions.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "services/analytics/AnalyticsEventLog.h"

namespace tidora {

namespace {

// The visitor maps each kind of value to its JSON counterpart, so numbers stay numbers and a null
// pointer value becomes JSON null. A new kind that fits none of these overloads will not compile.
nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    struct Writer {
        nlohmann::ordered_json operator()(std::nullptr_t) const { return nullptr; }
        nlohmann::ordered_json operator()(int64_t number) const { return number; }
        nlohmann::ordered_json operator()(double number) const { return number; }
        nlohmann::ordered_json operator()(const std::string& text) const { return text; }
    };
    return std::visit(Writer{}, value);
}

// What the local analytics log of the application kept; empty when another analytics is bound.
nlohmann::ordered_json AnalyticsEvents(Application& application) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // The cast of a null pointer is null too, so having no analytics bound ends in the same empty
    // array as having another kind.
    const auto log =
        std::dynamic_pointer_cast<AnalyticsEventLog>(application.ProjectContainer().TryResolve<IAnalytics>());
    if (!log) {
        return events;
    }
    for (const AnalyticsEventLog::SentEvent& sent : log->Events()) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
        for (const auto& [name, value] : sent.event.Parameters()) {
            // Becomes a two-element array such as ["level", 3]. Pairs in an array keep their order
            // and any repeated names, which an object would not.
            parameters.push_back({name, ToJson(value)});
        }
        events.push_back({{"name", sent.event.Name()},
                          {"parameters", std::move(parameters)},
                          {"target", static_cast<uint32_t>(sent.target)},
                          {"target_name", ToString(sent.target)}});
    }
    return events;
}

// The stored text of every data model's document, by storage key, in binding order; null for a
// model that has not been stored yet. The store's single values are not documents and stay out.
nlohmann::ordered_json SavedDocuments(Application& application) {
    nlohmann::ordered_json documents = nlohmann::ordered_json::object();
    for (const std::shared_ptr<DataModel>& model : application.ProjectContainer().ResolveAll<DataModel>()) {
        if (!model) {
            continue;
        }
        const std::string key = IPersistenceExtensions::GetDefaultSaveKey(*model, application.Types());
        if (key.empty()) {
            continue;  // logged: such a model is never stored either
        }
        const IPreferences& store = application.Preferences();
        // The stored document goes in as one JSON string and is not parsed, so the report shows
        // the exact text even if it is malformed.
        documents[key] = store.HasKey(key) ? nlohmann::ordered_json(store.GetString(key))
                                           : nlohmann::ordered_json(nullptr);
    }
    return documents;
}

}  // namespace

RunRecorder::RunRecorder() {
    Log::AddSink(this);
}

// Delegating first puts the sink in place before `Watch` runs, so lines logged during the set-up
// are kept. It also means the destructor still removes the sink should `Watch` throw.
RunRecorder::RunRecorder(Application& application) : RunRecorder() {
    Watch(application);
}

void RunRecorder::Write(const LogLine& line) {
    // Kept here first, whether or not a level recorder exists yet.
    m_log.push_back(line);
    if (m_levels) {
        m_levels->OnLog(line);
    }
}

const std::vector<LevelRecorder::Record>& RunRecorder::Levels() const {
    // Gives the returned reference something lasting to point at before `Watch`.
    static const std::vector<LevelRecorder::Record> none;
    return m_levels ? m_levels->Levels() : none;
}

void RunRecorder::Watch(Application& application) {
    m_application = &application;
    // Set before subscribing, since the callbacks use both the application and the level recorder.
    m_levels = std::make_unique<LevelRecorder>(application);
    m_subscriptions += application.Scenes().EventSceneLoaded.Subscribe([this](Scene scene, LoadSceneMode) {
        if (scene.BuildIndex() == 0) {
            WatchLoadingScreen();
        }
        // The game core's installer binds the proxy while the application starts, before any
        // state is entered; each scene load looks again until it is there.
        WatchStates();
    });
}

// Called on every scene load but subscribes once at most; without the flag each later load would
// add another subscription and every state entry would be recorded several times.
void RunRecorder::WatchStates() {
    if (m_watchingStates) {
        return;
    }
    const std::shared_ptr<StateManagerProxy> proxy =
        m_application->ProjectContainer().TryResolve<StateManagerProxy>();
    if (!proxy) {
        return;
    }
    m_watchingStates = true;
    const BaseGameStateEvent::Handle handle = proxy->StateEnterSubscribers.Subscribe<BaseGameState>(
        [this](BaseGameState& state) { RecordStateEntry(state); });
    // The weak pointer keeps this recorder from prolonging the proxy's life; if the proxy has gone
    // first, there is nothing left to unsubscribe from.
    m_subscriptions += Disposable([weakProxy = std::weak_ptr<StateManagerProxy>(proxy), handle] {
        if (const std::shared_ptr<StateManagerProxy> alive = weakProxy.lock()) {
            alive->StateEnterSubscribers.Unsubscribe<BaseGameState>(handle);
        }
    });
}

size_t RunRecorder::Count(LogSeverity severity) const {
    return static_cast<size_t>(std::count_if(m_log.begin(), m_log.end(),
                                             [&](const LogLine& line) { return line.severity == severity; }));
}

RunRecorder::~RunRecorder() {
    // Done in the body, while the members still exist, because `Write` uses the log and the level
    // recorder. The members then go in reverse order, the subscriptions before the lists and the
    // level recorder that their callbacks use.
    Log::RemoveSink(this);
}

void RunRecorder::RecordStateEntry(BaseGameState& state) {
    m_states.push_back({m_application ? m_application->Loop().FrameCount() : 0, state.StateName()});
    if (m_levels) {
        m_levels->OnStateEntered(state);
    }
}

void RunRecorder::WatchLoadingScreen() {
    auto* screen = m_application->Scenes().FindComponent<LoadingScreenController>(true);
    if (!screen) {
        Log::Warning("The start scene has no loading screen to watch");
        return;
    }
    // A new target also adds a point to the shown list, even when the shown value stays put. With
    // (0.2, 0.5) at frame 3 and (0.2, 0.8) at frame 7, the shown list holds 0.2 at frames 3 and 7,
    // and the targets hold 0.5 and 0.8. An event that changes neither adds nothing, and the first
    // event fills both lists.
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

// Works before `Watch` too: the frame count is then 0, start-up counts as unfinished, and every
// section except the log is empty. Keys appear in the order they are assigned here.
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
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    for (const StatePoint& point : m_states) {
        states.push_back({point.frame, point.stateClass});
    }
    report["states"] = std::move(states);
    report["levels"] = m_levels ? m_levels->Report() : nlohmann::ordered_json::array();
    report["analytics_events"] =
        m_application ? AnalyticsEvents(*m_application) : nlohmann::ordered_json::array();
    report["saved_documents"] =
        m_application ? SavedDocuments(*m_application) : nlohmann::ordered_json::object();
    // Copied last on purpose of order: reading the saved documents above can itself log, and those
    // lines reach `m_log` in time to appear in this same report.
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const auto& line : m_log) {
        log.push_back({{"severity", std::string(ToString(line.severity))}, {"text", line.text}});
    }
    report["log"] = std::move(log);
    return report;
}

// Indents by two spaces and leaves non-ASCII characters unescaped. Bytes that are not valid UTF-8
// come out as the replacement character, where the default handler would throw.
std::string RunRecorder::ReportText() const {
    // The log is valid UTF-8 already; replacing keeps any other quoted text from aborting the dump.
    return Report().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tidora
