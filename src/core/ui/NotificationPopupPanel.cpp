/*
 * Shows a message and runs one coroutine that adds up frame times and then asks for the hide.
 * Initialize and UpdatePanel both call the base first, read Data() afterwards, and restart the
 * coroutine.
 */
#include "core/ui/NotificationPopupPanel.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform//content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tidora {

void NotificationPopupPanel::Initialize(UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    if (Data()) {
        SetText(m_message, Data()->Message);
    }
    StartLifeTime();
}

void NotificationPopupPanel::UpdatePanel(UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    if (Data()) {
        SetText(m_message, Data()->Message);
    }
    StartLifeTime();
}

void NotificationPopupPanel::DeInitialize() {
    // The count stops before the base takes the panel down, so it cannot ask for a hide
    // afterwards.
    m_lifeTime.Stop();
    UiPanel::DeInitialize();
}

void NotificationPopupPanel::StartLifeTime() {
    // Stopping the old count first keeps a single one running; a leftover would hide the panel on
    // the old schedule.
    m_lifeTime.Stop();
    // Tied to the panel's lifetime, not to its enabled state, so that the count starts even when
    // the data arrives before the panel's object is active.
    m_lifeTime = Loop().StartRoutine(LifeTime(), LifetimeToken());
}

Routine NotificationPopupPanel::LifeTime() {
    m_currentTime = 0;
    // Data() is tested again on each pass, and without data the hide is requested at once. For a
    // lifetime of 2 s and frames of 0.5 s, the sum reaches 2 after four waits and the loop ends.
    while (Data() && m_currentTime < Data()->LifeTime) {
        m_currentTime += Loop().DeltaTime();
        co_await WaitFrame{};
    }
    InvokeHidePanel({}, false);
}

void NotificationPopupPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<NotificationPopupPanel>("Orvel.Modules.Core.UI.MessageBoards.NotificationPopupPanel",
                                          "Tidora.Core.UI")
        .Base<UIPanel>();
    components.Add<NotificationPopupPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_message", &NotificationPopupPanel::m_message);
}

}  // namespace tidora
