/*
 * Closes the loading panel through the UI manager, after the loading awaiter allows it or at once
 * when there is no awaiter, and then completes.
 */
#include "core/modules/HideLoadingOperation.h"

#include "core/ui/LoadingPanel.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"

namespace tidora {

HideLoadingOperation::HideLoadingOperation(DependencyContainer& container)
    : Operation(container),
      m_uiLoadingAwaiter(container.TryResolve<UILoadingAwaiter>()),
      m_uiManager(container.TryResolve<UIManager>()) {}

void HideLoadingOperation::Start() {
    // Captured by the callback, so the operation lives for as long as the awaiter holds it.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    const auto hide = [this, self] {
        if (std::shared_ptr<UIManager> manager = m_uiManager.lock()) {
            manager->HidePanel<LoadingPanel>();
        }
        // Completes with success even when there is no manager left and so no panel to hide.
        OnCompleted(true);
    };
    if (m_uiLoadingAwaiter) {
        m_uiLoadingAwaiter->Wait(hide);
    } else {
        hide();
    }
}

}  // namespace tidora
