#pragma once

#include <string_view>

#include "core/ui/NotificationPopupPanelData.h"
#include "core/ui/UIMessageBoard.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Text;

// A message that hides itself after its data's lifetime. Time counts in frame times from the
// moment the data arrives; new data (an update) restarts the count from zero.
//
// Content field: "m_message" (the text).
class NotificationPopupPanel : public UIMessageBoard<NotificationPopupPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Initialize(UIPanelDataPtr data) override;
    void UpdatePanel(UIPanelDataPtr data) override;
    void DeInitialize() override;

    // Seconds counted since the data arrived.
    float CurrentTime() const { return m_currentTime; }
    bool IsCounting() const { return m_lifeTime.IsRunning(); }

private:
    void StartLifeTime();
    Routine LifeTime();

    ObjectRef<Text> m_message;
    RoutineHandle m_lifeTime;
    float m_currentTime = 0;
};

}  // namespace tidora
