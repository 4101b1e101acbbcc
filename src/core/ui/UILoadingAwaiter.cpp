/*
 * Queues callbacks while the tracked loading panel may not hide yet. The panel signals set and
 * clear the one tracked panel, and Wait checks it to decide between calling at once and queueing.
 * The queue is emptied when the panel's can-hide value turns true or when the panel hides.
 */
#include "core/ui/UILoadingAwaiter.h"

#include "core/ui/HidePanelSignal.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/ShowPanelSignal.h"
#include "platform/container/SignalBus.h"

namespace tidora {

UILoadingAwaiter::UILoadingAwaiter(DependencyContainer& container)
    : m_signalBus(container.TryResolve<SignalBus>()) {
    if (!m_signalBus) {
        Log::Error("The loading awaiter has no signal bus; it never sees a loading panel");
        return;
    }
    // The handlers capture this, so Dispose, also run by the destructor, has to drop them before
    // the object goes.
    m_signals.Add(m_signalBus->Subscribe<ShowPanelSignal>([this](const ShowPanelSignal& signal) {
        if (auto* loading = dynamic_cast<LoadingPanel*>(signal.Panel)) {
            OnPanelShown(*loading);
        }
    }));
    m_signals.Add(m_signalBus->Subscribe<HidePanelSignal>([this](const HidePanelSignal& signal) {
        if (auto* loading = dynamic_cast<LoadingPanel*>(signal.Panel)) {
            OnPanelHidden(*loading);
        }
    }));
}

UILoadingAwaiter::~UILoadingAwaiter() {
    Dispose();
}

void UILoadingAwaiter::Dispose() {
    m_signals.Dispose();
    m_waitSubscription.Dispose();
    m_visualSubscription.Dispose();
}

LoadingPanel* UILoadingAwaiter::CurrentLoadingPanel() const {
    return m_loadingPanel.Get();
}

void UILoadingAwaiter::OnPanelShown(LoadingPanel& panel) {
    m_visualSubscription.Dispose();
    m_loadingPanel = ObjectRef<LoadingPanel>(panel);
    m_visualSubscription = panel.TriggerVisual.Subscribe(
        [this](bool visible) { visible ? LoadingVisualShow.Raise() : LoadingVisualHide.Raise(); });
}

void UILoadingAwaiter::OnPanelHidden(LoadingPanel& panel) {
    // The hide of a panel that has since been replaced must not release callers waiting on the
    // current one.
    if (m_loadingPanel.Get() != &panel) {
        return;
    }
    m_visualSubscription.Dispose();
    m_loadingPanel.Reset();
    // The cover is going away: nobody is left to release the callers still waiting on it.
    CallWaiting();
}

void UILoadingAwaiter::Wait(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    LoadingPanel* panel = CurrentLoadingPanel();
    if (panel == nullptr || panel->CanHide().Value()) {
        callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
    // One subscription serves the whole queue: three waiting callers make three callbacks but a
    // single subscription.
    if (!m_waitSubscription.IsActive()) {
        m_waitSubscription = panel->SubscribeCanHideChanges([this](bool canHide) {
            if (canHide) {
                CallWaiting();
            }
        });
    }
}

void UILoadingAwaiter::CallWaiting() {
    m_waitSubscription.Dispose();
    std::vector<std::function<void()>> callbacks;
    // The queue is emptied before the calls, so a callback may call Wait again without changing
    // the vector being walked.
    callbacks.swap(m_callbacks);
    for (const std::function<void()>& callback : callbacks) {
        callback();
    }
}

}  // namespace tidora
