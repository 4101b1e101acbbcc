/*
 * Turns the base checker's "not available" refusal into a notification panel, looking up the UI
 * manager and the translated text at that moment and only logging a warning when there is no UI
 * manager.
 */
#include "services/ads/AdsStateCheckerUi.h"

#include <memory>
#include <string>

#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/NotificationPopupPanelData.h"
#include "core/ui/UIManager.h"
#include "platform/localization/Localization.h"
#include "platform/log/Log.h"

namespace tidora {

// The container is kept as a plain pointer, so it must outlive this checker. Before this call it
// is null, and a refusal ends in the warning.
void AdsStateCheckerUi::Inject(DependencyContainer& container) {
    AdsStateChecker::Inject(container);
    m_container = &container;
}

void AdsStateCheckerUi::ShowErrorNotAvailable() {
    const std::shared_ptr<UIManager> ui = m_container ? m_container->TryResolve<UIManager>() : nullptr;
    if (!ui) {
        Log::Warning("No rewarded video can be shown, and there is no UI manager to say so");
        return;
    }
    const std::shared_ptr<Localization> localization = m_container->TryResolve<Localization>();
    // A found UI manager implies a non-null m_container, which is why it is dereferenced from here
    // on without another check.
    std::string text = localization ? localization->TranslateOr(NOT_AVAILABLE_KEY, NOT_AVAILABLE_FALLBACK)
                                    : std::string(NOT_AVAILABLE_FALLBACK);
    ui->ShowPanel<NotificationPopupPanel>(
        std::make_shared<NotificationPopupPanelData>(*m_container, std::move(text)));
}

}  // namespace tidora
