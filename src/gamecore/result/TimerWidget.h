#pragma once

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class Image;
class Text;
class TypeRegistry;

// A countdown: the text shows the whole seconds left (rounded up), the fill the share of the time
// left. At zero it shows "0", an empty fill, and tells the record's EventTimerFinished once.
// Hiding stops it.
//
// Content fields: "m_timerText", "m_timerFill" (an image filled by amount), "m_animator".
class TimerWidget : public UiAnimatedWidgetOf<TimerWidgetData>, public IUpdate {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    bool IsRunning() const { return m_running; }
    float Remaining() const { return m_remaining; }

    ObjectRef<Text> m_timerText;
    ObjectRef<Image> m_timerFill;

protected:
    void Update() override;

private:
    void ShowTime();

    bool m_running = false;
    float m_total = 0;
    float m_remaining = 0;
};

}  // namespace tidora
