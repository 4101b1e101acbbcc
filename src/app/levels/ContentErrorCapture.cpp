/*
 * Listens to the log for as long as the object lives and keeps the text of its error lines. Take
 * turns what has gathered into level problems and empties the store, so one capture can serve
 * several files in turn.
 */
#include "app/levels/ContentErrorCapture.h"

#include <string_view>

namespace tidora {

ContentErrorCapture::ContentErrorCapture() {
    // The log is handed this object's own address, so the destructor has to take it back.
    Log::AddSink(this);
}

ContentErrorCapture::~ContentErrorCapture() {
    Log::RemoveSink(this);
}

void ContentErrorCapture::Write(const LogLine& line) {
    if (line.severity == LogSeverity::Error) {
        m_errors.push_back(line.text);
    }
}

LevelProblems ContentErrorCapture::Take(const std::string& file) {
    LevelProblems problems;
    for (const std::string& text : m_errors) {
        problems.push_back(FromLogText(text, file));
    }
    m_errors.clear();
    return problems;
}

LevelProblem ContentErrorCapture::FromLogText(const std::string& text, const std::string& file) {
    constexpr std::string_view PREFIX = "Content error in ";
    constexpr std::string_view AT = " at $";
    // "Content error in a.json at $.x: bad" gives file "a.json", path "$.x" and message "bad".
    if (text.starts_with(PREFIX)) {
        // The path starts at "$" and runs to the first ": " after it (paths hold no spaces).
        const size_t at = text.find(AT, PREFIX.size());
        if (at != std::string::npos) {
            // Stepping back one character keeps the "$" in the path.
            const size_t pathStart = at + AT.size() - 1;
            const size_t end = text.find(": ", pathStart);
            if (end != std::string::npos) {
                return LevelProblem{text.substr(PREFIX.size(), at - PREFIX.size()),
                                    text.substr(pathStart, end - pathStart), text.substr(end + 2)};
            }
        }
    }
    // A line with the prefix but no path or no ": " also lands here, with its text whole.
    return LevelProblem{file, "$", text};
}

}  // namespace tidora
