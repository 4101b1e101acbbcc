#pragma once

#include <string>

namespace tidora {

// The outcome of one web request.
struct WebResponse {
    // The server answered with a 2xx status. False for transport errors, time-outs and HTTP errors.
    bool success = false;
    // The HTTP status of the answer; 0 when no answer came (no connection, time-out).
    int status = 0;
    std::string body;
    // Why the request failed; empty on success.
    std::string error;
    // No answer came within the request's time-out.
    bool timedOut = false;

    static WebResponse Answer(int status, std::string body);
    static WebResponse ConnectionError(std::string error);
    static WebResponse TimeOut();
};

}  // namespace tidora
