#pragma once

#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class Image;
class Text;
class TypeRegistry;

// A bar of how well the play went, from StartProgress to EndProgress of MaxProgress. Shown still,
// it stands at the end value; animated, it waits, fills linearly, waits again and hides itself,
// which hands its place in the queue to the next widget.
//
// Content fields: "m_progressFill" (an image filled by amount), "m_progressValueText",
// "m_progressValueTextFormat" (default "{0:0}%"), "m_animationProgressDelay" (0.5 s),
// "m_animationProgressDuration" (1 s), "m_animationProgressAfterDelay" (0.5 s), "m_animator".
class AccuracyWidget : public UiAnimatedWidgetOf<AccuracyData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    float Value() const { return m_value; }

    ObjectRef<Image> m_progressFill;
    ObjectRef<Text> m_progressValueText;
    std::string m_progressValueTextFormat = "{0:0}%";
    float m_animationProgressDelay = 0.5f;
    float m_animationProgressDuration = 1.0f;
    float m_animationProgressAfterDelay = 0.5f;

private:
    Routine Animate(float from, float to);
    void SetValue(float value);

    float m_value = 0;
    float m_max = 0;
    RoutineHandle m_animation;
};

}  // namespace tidora
