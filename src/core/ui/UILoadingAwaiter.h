#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class LoadingPanel;
class SignalBus;

// Lets callers wait until the loading cover may close: it follows the loading panel that is shown
// (through the panel signals) and calls waiting callbacks once that panel's CanHide turns true.
class UILoadingAwaiter : public IDisposableService {
public:
    explicit UILoadingAwaiter(DependencyContainer& container);
    ~UILoadingAwaiter() override;

    // At once when no loading panel is shown or it may hide already; otherwise once it may.
    void Wait(std::function<void()> callback);

    Event<> LoadingVisualShow;
    Event<> LoadingVisualHide;

    LoadingPanel* CurrentLoadingPanel() const;
    size_t WaitingCount() const { return m_callbacks.size(); }

    void Dispose() override;

private:
    void OnPanelShown(LoadingPanel& panel);
    void OnPanelHidden(LoadingPanel& panel);
    void CallWaiting();

    std::shared_ptr<SignalBus> m_signalBus;
    ObjectRef<LoadingPanel> m_loadingPanel;
    std::vector<std::function<void()>> m_callbacks;
    Disposable m_waitSubscription;
    Disposable m_visualSubscription;
    DisposableGroup m_signals;
};

}  // namespace tidora
