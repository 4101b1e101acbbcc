/*
 * Turns a click on the shown button into hiding the result panel. ShowWidget attaches the click
 * listener and Unbind detaches it, whether on a new show, on a hide or on the click itself.
 * m_listener holds the current listener's id, with 0 for none.
 */
#include "gamecore/result/ResultNextButtonWidget.h"

#include "core/ui/UIManager.h"
#include "gamecore/result/ResultPanel.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void ResultNextButtonWidget::Inject(DependencyContainer& container) {
    // Held weakly, so this widget does not keep the manager alive; the click handler locks it and
    // copes with a null result.
    m_uiManager = container.TryResolve<UIManager>();
}

void ResultNextButtonWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    ButtonWidget::ShowWidget(std::move(widgetData), immediate);
    // A second show without a hide between would otherwise overwrite the old id and leave two
    // listeners attached.
    Unbind();
    m_listener = AddListener([this] { OnNextButtonClicked(); });
}

void ResultNextButtonWidget::HideWidget(bool immediate) {
    Unbind();
    ButtonWidget::HideWidget(immediate);
}

void ResultNextButtonWidget::Unbind() {
    // The check makes Unbind harmless to repeat, as when a click is followed by HideWidget.
    if (m_listener != 0) {
        RemoveListener(m_listener);
        m_listener = 0;
    }
}

void ResultNextButtonWidget::OnNextButtonClicked() {
    // Detached before anything else, so a quick second click does nothing until the next
    // ShowWidget, even when no manager is found below.
    Unbind();
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager) {
        Log::WarningFormat("Next control {0}: no UI manager, the result panel stays", Name());
        return;
    }
    if (manager->IsShow<ResultPanel>()) {
        manager->HidePanel<ResultPanel>();
    }
}

void ResultNextButtonWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<ResultNextButtonWidget>("Orvel.ResultScreen.UI.Widgets.ResultNextButtonWidget",
                                          "Orvel.ResultScreen")
        .Base<ButtonWidget>();
    components.Add<ResultNextButtonWidget>(registry).Reference("m_animator",
                                                               &ResultNextButtonWidget::m_animator);
}

}  // namespace tidora
