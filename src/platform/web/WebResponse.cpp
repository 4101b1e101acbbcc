/*
 * Builds each outcome from a default response, which counts as failed with status 0, so only a 2xx
 * answer turns it into a success.
 */
#include "platform/web/WebResponse.h"

#include "platform/log/Log.h"

namespace tidora {

WebResponse WebResponse::Answer(int status, std::string body) {
    WebResponse response;
    response.status = status;
    response.body = std::move(body);
    // 204 succeeds; 404 fails with "HTTP error 404" but keeps its body.
    response.success = status >= 200 && status < 300;
    if (!response.success) {
        response.error = Log::Format("HTTP error {0}", status);
    }
    return response;
}

WebResponse WebResponse::ConnectionError(std::string error) {
    WebResponse response;
    response.error = error.empty() ? "Cannot connect to destination host" : std::move(error);
    return response;
}

WebResponse WebResponse::TimeOut() {
    WebResponse response;
    response.error = "Request timeout";
    response.timedOut = true;
    return response;
}

}  // namespace tidora
