#pragma once

#include <string>

#include "app/levels/LevelProblem.h"
#include "platform/log/Log.h"

namespace tidora {

// Turns the errors the log receives while it lives into level problems: content errors
// ("Content error in FILE at PATH: message") keep their own file and path; any other error is
// pinned to the root of the file being checked.
class ContentErrorCapture : public ILogSink {
public:
    ContentErrorCapture();
    ~ContentErrorCapture() override;
    ContentErrorCapture(const ContentErrorCapture&) = delete;
    ContentErrorCapture& operator=(const ContentErrorCapture&) = delete;

    void Write(const LogLine& line) override;

    // The errors since the last call, pinned to `file` where they name none.
    LevelProblems Take(const std::string& file);

    static LevelProblem FromLogText(const std::string& text, const std::string& file);

private:
    std::vector<std::string> m_errors;
};

}  // namespace tidora
