#include "core/utils/NetworkExtension.h"

#include <utility>

#include "core/utils/ActionExtention.h"

namespace tidora {

void NetworkExtension::CheckInternetConnection(IWebClient& client, ResultCallback callback,
                                               const std::string& url, float timeoutSeconds) {
    // Nobody needs to cancel the check, so the request handle is dropped and it runs on.
    (void)client.Get(url, timeoutSeconds, [callback = std::move(callback)](const WebResponse& response) {
        ActionExtention::SafeInvoke(callback, response.success);
    });
}

Routine NetworkExtension::CheckInternetConnectionAsync(IWebClient& client, std::string url, bool& result,
                                                       float timeoutSeconds) {
    m_hasResult = false;
    // The answer writes only the static flags, so it is safe even after this routine was stopped.
    (void)client.Get(url, timeoutSeconds, [](const WebResponse& response) {
        m_result = response.success;
        m_hasResult = true;
    });
    while (!m_hasResult) {
        co_await WaitFrame{};
    }
    result = m_result;
}

}  // namespace tidora
