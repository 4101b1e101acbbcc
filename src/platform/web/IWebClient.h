#pragma once

#include <functional>
#include <string>

#include "platform/web/WebRequestHandle.h"
#include "platform/web/WebResponse.h"

namespace tidora {

// GET requests to web addresses. Answers always arrive on the main thread, from the frame loop, on
// a later frame than the request: never inside `Get`. Every request gets exactly one callback
// (answer, error or time-out) unless it is cancelled.
class IWebClient {
public:
    using ResponseCallback = std::function<void(const WebResponse& response)>;

    virtual ~IWebClient() = default;

    // `timeoutSeconds` <= 0 waits as long as the transport does.
    virtual WebRequestHandle Get(const std::string& url, float timeoutSeconds,
                                 ResponseCallback onResponse) = 0;
};

}  // namespace tidora
