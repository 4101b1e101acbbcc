/*
 * Runs a curtain panel whose movement is left to an animator. Requests enter through
 * SetTransactPanelOpen, UpdatePanel turns the data into a trigger and a bool on the animator, and
 * the clip events that come back set m_isShow and are passed on to listeners. IsOpen() therefore
 * answers with the latest request, IsShow() with the last finished animation.
 */
#include "core/ui/TransactPanel.h"

#include <memory>

#include "core/ui/UIManager.h"
#include "core/ui/UIPanelAnimator.h"
#include "platform//animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

std::string TransactPanelData::ToString() const {
    return std::string("[TransactData IsOpen=") + (IsOpen ? "True" : "False") + "]";
}

void TransactPanel::OnCreated() {
    UIPanel::OnCreated();
    // An animator that is already set is kept; only an empty reference is filled by searching the
    // children.
    if (!m_animator) {
        m_animator = ObjectRef<::tidora::Animator>(GetComponentInChildren<::tidora::Animator>(true));
    }
    ListenToCurtain();
}

void TransactPanel::OnDestroyed() {
    m_clipEvents.Dispose();
    UIPanel::OnDestroyed();
}

void TransactPanel::SetCurtainAnimator(::tidora::Animator* animator) {
    m_animator = ObjectRef<::tidora::Animator>(animator);
    ListenToCurtain();
}

void TransactPanel::ListenToCurtain() {
    // Dropping the old subscription first keeps a replaced animator from still driving this panel,
    // and a repeated call from handling each event twice.
    m_clipEvents.Dispose();
    if (::tidora::Animator* animator = m_animator.Get()) {
        m_clipEvents =
            animator->EventClipEvent.Subscribe([this](const std::string& name, int, const std::string&) {
                if (name == EVENT_OPEN_FINISHED) {
                    OnOpenAnimationFinished();
                } else if (name == EVENT_CLOSE_FINISHED) {
                    OnCloseAnimationFinished();
                }
            });
    }
}

bool TransactPanel::IsOpen() const {
    return Data() && Data()->IsOpen;
}

void TransactPanel::UpdatePanel(UIPanelDataPtr data) {
    UiPanel::UpdatePanel(std::move(data));
    ::tidora::Animator* animator = m_animator.Get();
    if (animator == nullptr || !Data()) {
        return;
    }
    animator->Object().SetActive(true);
    animator->SetTrigger(Data()->IsOpen ? TRIGGER_OPEN : TRIGGER_CLOSE);
    animator->SetBool(PARAM_IS_INSTANT, Data()->IsInstant);
    // The trigger and IsInstant are both set before this zero-time update, so the state machine
    // meets them together.
    animator->Update(0);
    Object().SetAsLastSibling();
}

void TransactPanel::OnOpenAnimationFinished() {
    // Raised before m_isShow changes: a listener that calls IsShow() here still gets the value
    // from before this event.
    EventOpenAnimationFinished.Raise(*this);
    m_isShow = false;
}

void TransactPanel::OnCloseAnimationFinished() {
    EventCloseAnimationFinished.Raise(*this);
    m_isShow = true;
}

void SetTransactPanelOpen(UIManager& manager, bool isHideShadow, std::function<void()> onComplete,
                          float delayComplete) {
    // With isHideShadow true the data has IsOpen true and IsInstant false, so a shown curtain gets
    // the trigger "Open" with "IsInstant" false.
    auto data = std::make_shared<TransactPanelData>(isHideShadow);
    if (TransactPanel* shown = manager.TryGetPanel<TransactPanel>()) {
        shown->UpdatePanel(data);
    } else {
        manager.ShowPanel<TransactPanel>(data, nullptr, {}, true);
    }
    if (onComplete) {
        // A plain timer: the caller's step follows the clock, not the curtain's animation.
        manager.Manager().Loop().After(delayComplete, std::move(onComplete)).Release();
    }
}

void TransactPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TransactPanel>("Orvel.TransactScreen.UI.Panels.TransactPanel", "Tidora.Core.UI")
        .Base<UIPanel>();
    components.Add<TransactPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_animator", &TransactPanel::m_animator);
}

}  // namespace tidora
