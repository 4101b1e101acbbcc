/*
 * Registers the restart panel as a kind of lose panel and ties content names to its object
 * references; the animator list goes through UIPanel's accessors, while the buttons and the timer
 * widget are bound straight to members.
 */
#include "gamecore/result/RestartPanel.h"

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RestartPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<RestartPanel>("Orvel.ResultScreen.UI.Panels.RestartPanel", "Orvel.ResultScreen")
        .Base<LosePanel>();
    components.Add<RestartPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_reviveSmallButton", &RestartPanel::m_reviveSmallButton)
        .Reference("m_reviveDefaultButton", &RestartPanel::m_reviveDefaultButton)
        .Reference("m_skipButton", &RestartPanel::m_skipButton)
        .Reference("m_timerWidget", &RestartPanel::m_timerWidget);
}

}  // namespace tidora
