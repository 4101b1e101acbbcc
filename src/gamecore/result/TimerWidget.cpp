/*
 * Runs a countdown from the record's seconds: showing starts it, Update takes the loop's delta
 * time off it, and hiding or reaching zero stops it. The running flag gates Update, so time passes
 * only after a show that has a record. Both places that change the remaining time call ShowTime
 * next, which keeps text and fill in step.
 */
#include "gamecore/result/TimerWidget.h"

#include <cmath>

#include "core/utils/NumberFormat.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tidora {

void TimerWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // Negative seconds count as zero, so such a record finishes on the first Update after the
    // show.
    m_total = Data() ? std::max(Data()->Seconds, 0.0f) : 0.0f;
    m_remaining = m_total;
    m_running = Data() != nullptr;
    ShowTime();
}

void TimerWidget::HideWidget(bool immediate) {
    m_running = false;
    UiAnimatedWidgetOf::HideWidget(immediate);
}

void TimerWidget::Update() {
    if (!m_running) {
        return;
    }
    m_remaining = std::max(0.0f, m_remaining - Manager().Loop().DeltaTime());
    ShowTime();
    if (m_remaining > 0) {
        return;
    }
    // Cleared before the callback, so a callback that shows the widget again starts a countdown
    // that this Update does not stop.
    m_running = false;
    // The record may go with the hide its callback starts: keep the callback alive for the call.
    const std::shared_ptr<TimerWidgetData> data = Data();
    if (data && data->EventTimerFinished) {
        data->EventTimerFinished();
    }
}

void TimerWidget::ShowTime() {
    if (Text* text = m_timerText.Get()) {
        text->SetText(NumberFormat::Format(std::ceil(m_remaining), "0"));
    }
    if (Image* fill = m_timerFill.Get()) {
        // With 2.5 of 10 seconds left the text is 3 and the fill 0.25; a zero total gives an empty
        // fill instead of a division by zero.
        fill->SetFillAmount(m_total > 0 ? m_remaining / m_total : 0.0f);
    }
}

void TimerWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TimerWidget>("Orvel.ResultScreen.UI.Widgets.TimerWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>();
    components.Add<TimerWidget>(registry)
        .Reference("m_animator", &TimerWidget::m_animator)
        .Reference("m_timerText", &TimerWidget::m_timerText)
        .Reference("m_timerFill", &TimerWidget::m_timerFill);
}

}  // namespace tidora
