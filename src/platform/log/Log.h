#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

enum class LogSeverity { Info, Warning, Error };

std::string_view ToString(LogSeverity severity);

struct LogLine {
    LogSeverity severity;
    std::string text;
};

// Receives every line written to the log.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The one log of the process. Messages are plain texts or composite formats with numbered
// placeholders ("Error on execute command {0}."). A malformed format is written as it stands
// rather than lost; bytes that are not UTF-8 reach the sinks as replacement characters.
class Log {
public:
    static void Info(std::string_view text) { Write(LogSeverity::Info, text); }
    static void Warning(std::string_view text) { Write(LogSeverity::Warning, text); }
    static void Error(std::string_view text) { Write(LogSeverity::Error, text); }

    template <typename... Args>
    static void InfoFormat(std::string_view format, const Args&... args) {
        Write(LogSeverity::Info, Format(format, args...));
    }
    template <typename... Args>
    static void WarningFormat(std::string_view format, const Args&... args) {
        Write(LogSeverity::Warning, Format(format, args...));
    }
    template <typename... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        Write(LogSeverity::Error, Format(format, args...));
    }

    // Fills "{0}"-style placeholders; returns the format itself when it does not parse.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        try {
            return fmt::vformat(format, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::string(format);
        }
    }

    static void Write(LogSeverity severity, std::string_view text);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);

    // The console sink writes to stderr; the headless runner and tests may silence it.
    static void SetConsoleEnabled(bool enabled);
};

// Keeps every line written while it lives; tests read `Lines()`.
class CaptureLogSink : public ILogSink {
public:
    CaptureLogSink();
    ~CaptureLogSink() override;
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(const LogLine& line) override { m_lines.push_back(line); }
    const std::vector<LogLine>& Lines() const { return m_lines; }
    size_t Count(LogSeverity severity) const;
    // Number of lines of that severity whose text contains `fragment`.
    size_t Count(LogSeverity severity, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
};

}  // namespace tidora
