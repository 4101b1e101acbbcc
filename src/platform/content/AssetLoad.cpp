#include "platform/content/AssetLoad.h"

namespace tidora {

Disposable AssetLoad::WhenDone(std::function<void(const AssetLoad&)> callback) {
    if (m_done) {
        callback(*this);
        return {};
    }
    return EventCompleted.Subscribe(std::move(callback));
}

WaitUntil AssetLoad::UntilDone() const {
    return WaitUntil{[weak = weak_from_this()] {
        const std::shared_ptr<const AssetLoad> load = weak.lock();
        return !load || load->m_done;
    }};
}

void AssetLoad::Complete(bool succeeded, std::string error) {
    if (m_done) {
        return;
    }
    m_done = true;
    m_succeeded = succeeded;
    m_error = std::move(error);
    EventCompleted.Raise(*this);
    // A load ends once; its listeners often hold whoever holds the load, so they go now.
    EventCompleted.Clear();
}

}  // namespace tidora
