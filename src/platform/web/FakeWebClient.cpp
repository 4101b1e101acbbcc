/*
 * Plays scripted answers to web requests through the frame loop. Get() copies the script of its
 * address into a pending entry and returns, and each update calls Deliver(), which ends entries by
 * answer or time-out. Because the script is copied on sending, changing or clearing it later
 * affects only requests sent afterwards. The client and a request's handle meet in one shared
 * state, which carries cancellation one way and completion the other.
 */
#include "platform/web/FakeWebClient.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// Loop time is a sum of 1/60 steps; this keeps a 0.5 s time-out at frame 30.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

FakeWebClient::FakeWebClient(FrameLoop& loop) : m_loop(loop) {
    m_update = m_loop.EveryUpdate([this] { Deliver(); });
}

void FakeWebClient::RespondWith(const std::string& url, int status, std::string body, int latencyFrames) {
    m_scripts[url] = Script{true, WebResponse::Answer(status, std::move(body)), latencyFrames};
}

void FakeWebClient::FailWith(const std::string& url, std::string error, int latencyFrames) {
    m_scripts[url] = Script{true, WebResponse::ConnectionError(std::move(error)), latencyFrames};
}

void FakeWebClient::NeverRespond(const std::string& url) {
    // The -1 has no effect on delivery, because Deliver() tests `answers` before it looks at the
    // due frame. Without a time-out such a request stays pending until it is cancelled.
    m_scripts[url] = Script{false, {}, -1};
}

void FakeWebClient::ClearScript(const std::string& url) {
    m_scripts.erase(url);
}

void FakeWebClient::SetLatencyFrames(int frames) {
    m_latencyFrames = std::max(1, frames);
}

size_t FakeWebClient::RequestCount(const std::string& url) const {
    return static_cast<size_t>(std::count_if(m_requests.begin(), m_requests.end(),
                                             [&](const RecordedRequest& r) { return r.url == url; }));
}

WebRequestHandle FakeWebClient::Get(const std::string& url, float timeoutSeconds,
                                    ResponseCallback onResponse) {
    m_requests.push_back(RecordedRequest{url, timeoutSeconds, m_loop.FrameCount()});

    // A default script answers with the client's latency, so an address without a script also
    // fails some frames later and not at once.
    Script script;
    if (auto it = m_scripts.find(url); it != m_scripts.end()) {
        script = it->second;
    } else {
        script.response =
            WebResponse::ConnectionError(Log::Format("Cannot resolve destination host of {0}", url));
    }
    // An explicit latency of 0 is raised to 1. With latency 3, a request sent in frame 10 is due
    // in frame 13.
    const int latency = script.latencyFrames < 0 ? m_latencyFrames : std::max(1, script.latencyFrames);

    auto state = std::make_shared<WebRequestState>();
    m_pending.push_back(PendingRequest{state, script.answers, std::move(script.response), m_loop.FrameCount(),
                                       m_loop.FrameCount() + static_cast<uint64_t>(latency),
                                       timeoutSeconds > 0 ? m_loop.Time() + timeoutSeconds : -1.0,
                                       std::move(onResponse)});
    return WebRequestHandle(state);
}

void FakeWebClient::Deliver() {
    // Take the due requests out first: a callback may send new ones (due later) or cancel others.
    std::vector<std::pair<PendingRequest, WebResponse>> due;
    const uint64_t frame = m_loop.FrameCount();
    std::erase_if(m_pending, [&](PendingRequest& request) {
        // Cancelled entries leave the list only here, so PendingCount() still includes them until
        // the next update.
        if (request.state->cancelled) {
            return true;
        }
        if (frame <= request.sentFrame) {
            return false;  // never in the frame of the request
        }
        // Tested before the deadline: when the answer and the time-out fall in the same frame, the
        // answer wins.
        if (request.answers && frame >= request.dueFrame) {
            // Copied out first, because the next line moves the whole request, response included.
            WebResponse response = request.response;
            due.emplace_back(std::move(request), std::move(response));
            return true;
        }
        if (request.deadline >= 0 && m_loop.Time() + TIME_EPSILON >= request.deadline) {
            due.emplace_back(std::move(request), WebResponse::TimeOut());
            return true;
        }
        return false;
    });
    for (auto& [request, response] : due) {
        // A callback run earlier in this loop may have cancelled this request after it was taken
        // out.
        if (request.state->cancelled) {
            continue;
        }
        // Cleared before the callback, so a handle queried inside it no longer reports the request
        // as pending.
        request.state->pending = false;
        if (request.callback) {
            request.callback(response);
        }
    }
}

}  // namespace tidora
