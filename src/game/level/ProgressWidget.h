#pragma once

#include <string>

#include "core/ui/UIPanelData.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Tween.h"

namespace tidora {

class ComponentTypes;
class Slider;
class TypeRegistry;

// The progress record a mode shows on the HUD's bar.
struct ProgressCupWidgetData : UIPanelData {
    ProgressCupWidgetData() = default;
    ProgressCupWidgetData(float current, float success, float max)
        : CurrentValue(current), SuccessValue(success), MaxValue(max) {}

    float CurrentValue = 0;
    float SuccessValue = 80;
    float MaxValue = 100;

    // "[ProgressCupWidgetData CurrentValue=3 SuccessValue=4 MaxValue=5]"
    std::string ToString() const;
};

// The HUD's progress bar: the fill and, when the pass mark lies below the end, a marker at the
// pass mark. Updates slide the fill to its new value.
//
// Content fields: "m_currentProgressSlider" (the fill) and "m_minSuccessProgressSlider" (the pass
// mark), with the animated part of UiAnimatedWidget.
class ProgressWidget : public UiAnimatedWidgetOf<ProgressCupWidgetData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    using ProgressCupWidgetData = ::tidora::ProgressCupWidgetData;
    static constexpr float FILL_SECONDS = 0.25f;

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    // The fill and the pass mark set at once.
    void SetCupController(const ProgressCupWidgetData& data);
    void UpdateProgress(const ProgressCupWidgetData& data);
    // The fill's range now, its value over FILL_SECONDS; the pass mark stays.
    void OnFullingChanged(float currentValue, float maxValue);

    Slider* CurrentProgressSlider() const { return m_currentProgressSlider.Get(); }
    Slider* MinSuccessProgressSlider() const { return m_minSuccessProgressSlider.Get(); }

protected:
    void OnDestroyed() override;

private:
    ObjectRef<Slider> m_currentProgressSlider;
    ObjectRef<Slider> m_minSuccessProgressSlider;
    Tween m_fillTween;
};

}  // namespace tidora
