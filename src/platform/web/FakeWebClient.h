#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/time/FrameLoop.h"
#include "platform/web/IWebClient.h"

namespace tidora {

// A web client for tests and headless runs: answers are scripted by address, delivered from the
// frame loop's update after a latency in frames (at least one), and every request is recorded.
// A request whose answer would come after its time-out times out instead. An address without a
// script fails as if its host could not be reached.
class FakeWebClient : public IWebClient {
public:
    struct RecordedRequest {
        std::string url;
        float timeoutSeconds;
        uint64_t frame;  // frame count of the loop when it was sent
    };

    // `loop` must outlive the client.
    explicit FakeWebClient(FrameLoop& loop);
    FakeWebClient(const FakeWebClient&) = delete;
    FakeWebClient& operator=(const FakeWebClient&) = delete;

    // ---- scripting; `latencyFrames` < 0 uses the client's latency
    void RespondWith(const std::string& url, int status, std::string body, int latencyFrames = -1);
    void FailWith(const std::string& url, std::string error, int latencyFrames = -1);
    // The server never answers: only the request's time-out ends it.
    void NeverRespond(const std::string& url);
    void ClearScript(const std::string& url);
    void SetLatencyFrames(int frames);
    int LatencyFrames() const { return m_latencyFrames; }

    // ---- what happened
    const std::vector<RecordedRequest>& Requests() const { return m_requests; }
    size_t RequestCount(const std::string& url) const;
    size_t PendingCount() const { return m_pending.size(); }

    WebRequestHandle Get(const std::string& url, float timeoutSeconds, ResponseCallback onResponse) override;

private:
    struct Script {
        bool answers = true;
        WebResponse response;
        int latencyFrames = -1;
    };
    struct PendingRequest {
        std::shared_ptr<WebRequestState> state;
        bool answers;
        WebResponse response;
        uint64_t sentFrame;
        uint64_t dueFrame;
        double deadline;  // loop time of the time-out; negative for none
        ResponseCallback callback;
    };

    void Deliver();

    FrameLoop& m_loop;
    std::unordered_map<std::string, Script> m_scripts;
    std::vector<RecordedRequest> m_requests;
    std::vector<PendingRequest> m_pending;
    int m_latencyFrames = 1;
    Disposable m_update;
};

}  // namespace tidora
