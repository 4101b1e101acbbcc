/*
 * Drives a progress bar made of two sliders, the fill and the pass mark. Showing it with data sets
 * both at once, while later updates change the fill's range immediately and slide its value with a
 * tween. One tween is held at a time, and the old one is killed before the fill gets a new value,
 * so that two writers do not compete for the slider.
 */
#include "game/level/ProgressWidget.h"

#include <fmt/format.h>

#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Slider.h holds

namespace tidora {

std::string ProgressCupWidgetData::ToString() const {
    return fmt::format("[ProgressCupWidgetData CurrentValue={0} SuccessValue={1} MaxValue={2}]", CurrentValue,
                       SuccessValue, MaxValue);
}

void ProgressWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<ProgressWidget>("Tidora.Game.ProgressWidget", "Tidora.Game").Base<UiAnimatedWidget>();
    components.Add<ProgressWidget>(registry)
        .Reference("m_animator", &ProgressWidget::m_animator)
        .Reference("m_currentProgressSlider", &ProgressWidget::m_currentProgressSlider)
        .Reference("m_minSuccessProgressSlider", &ProgressWidget::m_minSuccessProgressSlider);
}

void ProgressWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf<ProgressCupWidgetData>::ShowWidget(widgetData, immediate);
    // Data() is read after the base has taken the new record; without one the sliders keep their
    // values.
    if (Data()) {
        SetCupController(*Data());
    }
}

void ProgressWidget::SetCupController(const ProgressCupWidgetData& data) {
    m_fillTween.Kill();
    if (Slider* fill = m_currentProgressSlider.Get()) {
        fill->SetRange(0, data.MaxValue);
        fill->SetValue(data.CurrentValue);
    }
    if (Slider* mark = m_minSuccessProgressSlider.Get()) {
        // With a pass mark of 80 out of 100 the marker is shown at 80; with 100 out of 100 it is
        // hidden.
        const bool shown = data.SuccessValue < data.MaxValue;
        mark->Object().SetActive(shown);
        if (shown) {
            mark->SetRange(0, data.MaxValue);
            mark->SetValue(data.SuccessValue);
        }
    }
}

void ProgressWidget::UpdateProgress(const ProgressCupWidgetData& data) {
    // SuccessValue is ignored here; moving the mark takes SetCupController.
    OnFullingChanged(data.CurrentValue, data.MaxValue);
}

void ProgressWidget::OnFullingChanged(float currentValue, float maxValue) {
    Slider* fill = m_currentProgressSlider.Get();
    if (fill == nullptr) {
        return;
    }
    fill->SetRange(0, maxValue);
    m_fillTween.Kill();
    // The tween's functions hold a reference, not a raw pointer, so a slider destroyed mid-slide
    // is skipped. A fill caught at 2 on its way to 3 goes on from 2 to a new value of 4.
    ObjectRef<Slider> target(*fill);
    m_fillTween = tweens::To<float>(
                      GetEngine().Tweens(), [target] { return target ? target->Value() : 0.0f; },
                      [target](float value) {
                          if (target) {
                              target->SetValue(value);
                          }
                      },
                      currentValue, FILL_SECONDS)
                      .BindTo(*fill);
}

void ProgressWidget::OnDestroyed() {
    m_fillTween.Kill();
    UiAnimatedWidgetOf<ProgressCupWidgetData>::OnDestroyed();
}

}  // namespace tidora
