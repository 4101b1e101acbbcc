/*
 * Fills in the player's place when the widget is shown: the record's position switches the crown
 * and picks the ordinal format that becomes the text. A missing record counts as position 0, which
 * gives no crown and an empty text.
 */
#include "gamecore/result/LeaderboardPositionWidget.h"

#include "gamecore/result/ResultTexts.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

std::string LeaderboardPositionWidget::PositionText(int position) const {
    if (position < 1 || static_cast<size_t>(position) > m_ordinalNumbers.size()) {
        return {};
    }
    // Places count from 1 and the list from 0, so place 2 takes element 1, "{0}nd" by default, and
    // the place itself is passed on as the value to format: "2nd".
    return FormatResultValue(m_ordinalNumbers[static_cast<size_t>(position - 1)], position);
}

void LeaderboardPositionWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    const int position = Data() ? Data()->Position : 0;
    if (SceneObject* crown = m_crown.Get()) {
        crown->SetActive(position == 1);
    }
    if (Text* text = m_positionText.Get()) {
        text->SetText(PositionText(position));
    }
}

void LeaderboardPositionWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<LeaderboardPositionWidget>("Orvel.ResultScreen.UI.Widgets.LeaderboardPositionWidget",
                                             "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_ordinalNumbers", &LeaderboardPositionWidget::m_ordinalNumbers);
    components.Add<LeaderboardPositionWidget>(registry)
        .Reference("m_animator", &LeaderboardPositionWidget::m_animator)
        .Reference("m_crown", &LeaderboardPositionWidget::m_crown)
        .Reference("m_positionText", &LeaderboardPositionWidget::m_positionText);
}

}  // namespace tidora
