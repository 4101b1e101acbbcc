#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/log/Utf8.h"

namespace tidora::fuzz {

// Keeps the console quiet (the readers log every fault they meet) and checks what every log line
// promises: whatever the input, the text that reaches a sink is valid UTF-8.
class QuietLog : public ILogSink {
public:
    QuietLog() {
        Log::SetConsoleEnabled(false);
        Log::AddSink(this);
    }
    void Write(const LogLine& line) override {
        if (!IsValidUtf8(line.text)) {
            std::abort();
        }
    }
};

inline void Setup() {
    static QuietLog log;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Fails the run (libFuzzer reports it with the input) when a property of the reader breaks.
inline void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace tidora::fuzz
