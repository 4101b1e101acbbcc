/*
 * Sends each log line to the console and to the registered sinks, all kept in one shared state
 * built on first use. Text is made valid UTF-8 before either receives it. The capturing sink
 * registers itself for its own lifetime and counts or searches the lines it has collected. Nothing
 * here takes a lock, so logging and changing sinks belong on one thread.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/log/Utf8.h"

namespace tidora {

namespace {

struct LogState {
    std::vector<ILogSink*> sinks;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        // spdlog keeps loggers by name and throws on a second one of the same name, so this must
        // run only once.
        console = spdlog::stderr_color_st("tidora");
        console->set_pattern("%^[%l]%$ %v");
    }
};

LogState& State() {
    // A local static is built at the first call, so logging also works during the start-up of
    // other static objects.
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Info:
            return "info";
        case LogSeverity::Warning:
            return "warning";
        case LogSeverity::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogSeverity severity, std::string_view rawText) {
    // Lines quote outside text (file contents, stored documents); whatever bytes they hold, what
    // the console and the sinks receive is well-formed UTF-8.
    const std::string validText = IsValidUtf8(rawText) ? std::string() : ToValidUtf8(rawText);
    // An empty `validText` means the input needed no repair, and the original is used without a
    // copy.
    const std::string_view text = validText.empty() ? rawText : std::string_view(validText);
    LogState& state = State();
    if (state.consoleEnabled) {
        switch (severity) {
            case LogSeverity::Info:
                // The text goes in as an argument, not as the format, so braces in it are printed
                // and not interpreted.
                state.console->info("{}", text);
                break;
            case LogSeverity::Warning:
                state.console->warn("{}", text);
                break;
            case LogSeverity::Error:
                state.console->error("{}", text);
                break;
        }
    }
    if (state.sinks.empty()) {
        return;
    }
    const LogLine line{severity, std::string(text)};
    // A sink may remove itself while being told; walk a copy.
    const std::vector<ILogSink*> sinks = state.sinks;
    for (ILogSink* sink : sinks) {
        sink->Write(line);
    }
}

void Log::AddSink(ILogSink* sink) {
    // Only the pointer is kept; the caller owns the sink and must remove it before it is
    // destroyed.
    State().sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    auto& sinks = State().sinks;
    // Drops every entry for this sink if it was added more than once, and does nothing if it is
    // not listed.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    // Affects only the console; sinks go on receiving lines.
    State().consoleEnabled = enabled;
}

CaptureLogSink::CaptureLogSink() {
    Log::AddSink(this);
}

CaptureLogSink::~CaptureLogSink() {
    Log::RemoveSink(this);
}

size_t CaptureLogSink::Count(LogSeverity severity) const {
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                             [&](const LogLine& l) { return l.severity == severity; }));
}

size_t CaptureLogSink::Count(LogSeverity severity, std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        // The match is case-sensitive, and an empty fragment matches any line of that severity.
        return l.severity == severity && l.text.find(fragment) != std::string::npos;
    }));
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace tidora
