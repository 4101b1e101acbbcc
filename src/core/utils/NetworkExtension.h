#pragma once

#include <functional>
#include <string>

#include "platform/time/Routine.h"
#include "platform/web/IWebClient.h"

namespace tidora {

// Tells whether an address answers, as a stand-in for "is there a working internet connection".
class NetworkExtension {
public:
    using ResultCallback = std::function<void(bool connected)>;

    // Sends a GET request to `url` and calls back once, on a later frame: true when the server
    // answered with success, false on an error, an HTTP failure or a time-out. `timeoutSeconds`
    // <= 0 leaves the time-out to the transport.
    static void CheckInternetConnection(IWebClient& client, ResultCallback callback, const std::string& url,
                                        float timeoutSeconds = 0.0f);

    // The same as a routine to `co_await`; writes the answer to `result` when it ends, so `result`
    // must outlive the routine (a local of the awaiting routine does). The answer is kept in
    // static flags shared by every check: when two checks overlap, the first answer ends both.
    //
    //     bool connected = false;
    //     co_await NetworkExtension::CheckInternetConnectionAsync(client, url, connected);
    static Routine CheckInternetConnectionAsync(IWebClient& client, std::string url, bool& result,
                                                float timeoutSeconds = 0.0f);

    // The shared flags of the routine form, for diagnostics and tests.
    static bool HasResult() { return m_hasResult; }
    static bool LastResult() { return m_result; }

private:
    static inline bool m_hasResult = false;
    static inline bool m_result = false;
};

}  // namespace tidora
