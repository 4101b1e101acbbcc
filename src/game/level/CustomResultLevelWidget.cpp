/*
 * Turns a level record into the label's text. ShowWidget hands the record to the animated base
 * class first, then reads it back through Data() and writes what TextOf makes of it.
 */
#include "game/level/CustomResultLevelWidget.h"

#include "game/level/CustomResultLevelWidgetData.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

void CustomResultLevelWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<CustomResultLevelWidget>("Tidora.Game.CustomResultLevelWidget", "Tidora.Game")
        .Base<UiAnimatedWidget>();
    components.Add<CustomResultLevelWidget>(registry)
        .Reference("m_animator", &CustomResultLevelWidget::m_animator)
        .Reference("m_text", &CustomResultLevelWidget::m_text);
}

std::string CustomResultLevelWidget::TextOf(const ResultLevelWidgetData& data) {
    // The record's real type decides: level 3 with sub-level 2 gives "3-2", a plain record for
    // level 3 gives "3".
    if (const auto* custom = dynamic_cast<const CustomResultLevelWidgetData*>(&data)) {
        return custom->ToString();
    }
    return std::to_string(data.LevelNumber);
}

void CustomResultLevelWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf<ResultLevelWidgetData>::ShowWidget(widgetData, immediate);
    // Without a record or a label, the text stays as it was.
    if (Data() && m_text) {
        m_text->SetText(TextOf(*Data()));
    }
}

}  // namespace tidora
