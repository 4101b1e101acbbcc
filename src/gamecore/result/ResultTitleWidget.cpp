/*
 * Switches between two object groups by the outcome in the widget's record, and registers the type
 * with its content references.
 */
#include "gamecore/result/ResultTitleWidget.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void ResultTitleWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    // The base call takes the new record, so it has to precede the reads of Data().
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // A missing record counts as a fail, so exactly one outcome is chosen; either group may be
    // left unassigned.
    const bool isWin = Data() && Data()->IsWin;
    if (SceneObject* win = m_winGroup.Get()) {
        win->SetActive(isWin);
    }
    if (SceneObject* lose = m_loseGroup.Get()) {
        lose->SetActive(!isWin);
    }
}

void ResultTitleWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<ResultTitleWidget>("Orvel.ResultScreen.UI.Widgets.ResultTitleWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>();
    components.Add<ResultTitleWidget>(registry)
        .Reference("m_animator", &ResultTitleWidget::m_animator)
        .Reference("m_winGroup", &ResultTitleWidget::m_winGroup)
        .Reference("m_loseGroup", &ResultTitleWidget::m_loseGroup);
}

}  // namespace tidora
