/*
 * Shows a progress value as a filled image and a text, either set at once or moved over time by a
 * routine. ShowWidget takes the range from the widget data and starts Animate, which sends each
 * step through SetValue and finally hides the widget. m_animation holds the running routine, so a
 * new show or a hide can stop it.
 */
#include "gamecore/result/AccuracyWidget.h"

#include <algorithm>

#include "gamecore/result/ResultTexts.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tidora {

void AccuracyWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    StopRoutine(m_animation);
    if (!Data()) {
        return;
    }
    // Set before the first SetValue, which divides by it.
    m_max = Data()->MaxProgress;
    SetValue(Data()->StartProgress);
    if (!Data()->IsAnimate) {
        SetValue(Data()->EndProgress);
        // Without animation the widget stays up until HideWidget is called from elsewhere.
        return;
    }
    m_animation = StartRoutine(Animate(Data()->StartProgress, Data()->EndProgress));
}

void AccuracyWidget::HideWidget(bool immediate) {
    StopRoutine(m_animation);
    UiAnimatedWidgetOf::HideWidget(immediate);
}

Routine AccuracyWidget::Animate(float from, float to) {
    co_await WaitSeconds{m_animationProgressDelay};
    float elapsed = 0;
    while (elapsed < m_animationProgressDuration) {
        // Going from 20 to 80 in 2 s, the value after 0.5 s is 35.
        SetValue(from + (to - from) * (elapsed / m_animationProgressDuration));
        co_await WaitFrame{};
        elapsed += Manager().Loop().DeltaTime();
    }
    // The last frame rarely lands on the exact end, so it is set here; a zero duration skips the
    // loop and comes straight to this line.
    SetValue(to);
    co_await WaitSeconds{m_animationProgressAfterDelay};
    // Cleared first, because HideWidget stops the routine in m_animation, which would be this one.
    m_animation = {};
    HideWidget(false);
}

void AccuracyWidget::SetValue(float value) {
    m_value = value;
    if (Image* fill = m_progressFill.Get()) {
        // A value of 45 out of 60 fills 0.75; a maximum of zero leaves the bar empty instead of
        // dividing by it.
        fill->SetFillAmount(m_max > 0 ? value / m_max : 0.0f);
    }
    if (Text* text = m_progressValueText.Get()) {
        text->SetText(FormatResultValue(m_progressValueTextFormat, value));
    }
}

void AccuracyWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AccuracyWidget>("Orvel.ResultScreen.UI.Widgets.AccuracyWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_progressValueTextFormat", &AccuracyWidget::m_progressValueTextFormat)
        .Field("m_animationProgressDelay", &AccuracyWidget::m_animationProgressDelay)
        .Field("m_animationProgressDuration", &AccuracyWidget::m_animationProgressDuration)
        .Field("m_animationProgressAfterDelay", &AccuracyWidget::m_animationProgressAfterDelay);
    components.Add<AccuracyWidget>(registry)
        .Reference("m_animator", &AccuracyWidget::m_animator)
        .Reference("m_progressFill", &AccuracyWidget::m_progressFill)
        .Reference("m_progressValueText", &AccuracyWidget::m_progressValueText);
}

}  // namespace tidora
