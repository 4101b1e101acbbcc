#pragma once

#include <functional>
#include <string>

#include "platform/reactive/Disposable.h"

namespace tidora {

// A single-use asynchronous step: executed once, it reports once whether it succeeded, through
// its completion listeners. Outcomes travel as that flag and errors go to the log; nothing is
// thrown to report a result. Commands are held by std::shared_ptr.
class ICommand {
public:
    // Told the command that finished (so one handler can serve many) and its result.
    using CompletedListener = std::function<void(ICommand& command, bool result)>;

    virtual ~ICommand() = default;

    // Unsubscribing is disposing the returned handle.
    virtual Disposable SubscribeCompleted(CompletedListener listener) = 0;
    virtual void Execute() = 0;
    // The text used for this command in log lines: its class name unless it says more.
    virtual std::string ToString() const = 0;
};

}  // namespace tidora
