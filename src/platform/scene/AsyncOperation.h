#pragma once

#include <memory>

#include "platform/reactive/Event.h"
#include "platform/time/Routine.h"

namespace tidora {

// The progress of something that finishes on a later frame (a scene load or unload, an asset
// load). A cheap handle: copies share one operation. `EventCompleted` is raised once, when the
// operation ends, with the operation itself; a failed operation is done too, with `Succeeded()`
// false. A default-constructed handle names no operation: it reads as done and failed.
//
//     AsyncOperation load = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
//     co_await load.UntilDone();
class AsyncOperation {
public:
    using CompletedEvent = Event<const AsyncOperation&>;

    AsyncOperation() = default;

    // A new operation, not done, at progress 0.
    static AsyncOperation Create();

    bool IsValid() const { return m_state != nullptr; }
    bool IsDone() const { return !m_state || m_state->done; }
    bool Succeeded() const { return m_state && m_state->done && m_state->succeeded; }
    // 0 to 1; 1 once done.
    float Progress() const { return m_state ? m_state->progress : 1.0f; }

    CompletedEvent& EventCompleted();
    // Calls `callback` when the operation ends, or at once when it has ended already.
    Disposable WhenDone(std::function<void(const AsyncOperation&)> callback);
    // A wait for routines: `co_await operation.UntilDone();`.
    WaitUntil UntilDone() const;

    // ---- for the code that runs the operation
    void ReportProgress(float progress);
    // Ends the operation and raises `EventCompleted`; later calls do nothing.
    void Complete(bool succeeded);

    bool operator==(const AsyncOperation& other) const { return m_state == other.m_state; }

private:
    struct State {
        bool done = false;
        bool succeeded = false;
        float progress = 0;
        CompletedEvent eventCompleted;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace tidora
