/*
 * Writes one number from the widget's record into a text element, using a format that content can
 * set.
 */
#include "gamecore/result/TargetParameterWidget.h"

#include "gamecore/result/ResultTexts.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

void TargetParameterWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    // The record has to be taken by the base before Data() is read.
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // Without a text element or a record the text is left as it was.
    if (Text* text = m_targetParameterValueText.Get(); text && Data()) {
        // FormatResultValue fills the format's marker: "{0:0.00}" and 1.5 give "1.50". A format
        // without a marker appears unchanged, without the value.
        text->SetText(FormatResultValue(m_targetParameterValueFormat, Data()->TargetParameterValue));
    }
}

void TargetParameterWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<TargetParameterWidget>("Orvel.ResultScreen.UI.Widgets.TargetParameterWidget",
                                         "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_targetParameterValueFormat", &TargetParameterWidget::m_targetParameterValueFormat);
    components.Add<TargetParameterWidget>(registry)
        .Reference("m_animator", &TargetParameterWidget::m_animator)
        .Reference("m_targetParameterValueText", &TargetParameterWidget::m_targetParameterValueText);
}

}  // namespace tidora
