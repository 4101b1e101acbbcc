#pragma once

#include <memory>

namespace tidora {

// What a web client and the handles of one request share.
struct WebRequestState {
    bool pending = true;
    bool cancelled = false;
};

// Names one request. Dropping the handle lets the request run on; `Cancel` drops its answer, so
// its callback is never called. Safe to use after the client is gone.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::weak_ptr<WebRequestState> state) : m_state(std::move(state)) {}

    void Cancel() {
        if (auto state = m_state.lock()) {
            state->cancelled = true;
            state->pending = false;
        }
    }
    bool IsPending() const {
        auto state = m_state.lock();
        return state && state->pending;
    }

private:
    std::weak_ptr<WebRequestState> m_state;
};

}  // namespace tidora
