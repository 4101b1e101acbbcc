#include "platform/scene/AsyncOperation.h"

#include <algorithm>

namespace tidora {

AsyncOperation AsyncOperation::Create() {
    AsyncOperation operation;
    operation.m_state = std::make_shared<State>();
    return operation;
}

AsyncOperation::CompletedEvent& AsyncOperation::EventCompleted() {
    if (!m_state) {
        // A handle on nothing never completes anything; listeners added here are never called.
        static thread_local CompletedEvent s_never;
        s_never.Clear();
        return s_never;
    }
    return m_state->eventCompleted;
}

Disposable AsyncOperation::WhenDone(std::function<void(const AsyncOperation&)> callback) {
    if (IsDone()) {
        callback(*this);
        return {};
    }
    return m_state->eventCompleted.Subscribe(std::move(callback));
}

WaitUntil AsyncOperation::UntilDone() const {
    return WaitUntil{[state = m_state] { return !state || state->done; }};
}

void AsyncOperation::ReportProgress(float progress) {
    if (m_state && !m_state->done) {
        m_state->progress = std::clamp(progress, 0.0f, 1.0f);
    }
}

void AsyncOperation::Complete(bool succeeded) {
    if (!m_state || m_state->done) {
        return;
    }
    m_state->done = true;
    m_state->succeeded = succeeded;
    m_state->progress = 1.0f;
    // A listener may drop the handle it was given; raise with a copy that keeps the state alive.
    const AsyncOperation self = *this;
    self.m_state->eventCompleted.Raise(self);
    // Listeners often capture the operation: clearing them breaks that cycle.
    self.m_state->eventCompleted.Clear();
}

}  // namespace tidora
