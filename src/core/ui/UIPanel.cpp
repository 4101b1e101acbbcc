/*
 * Runs a panel's show and hide: it keeps the state, plays the animated parts, and ends
 * subscriptions by stage. A show or hide first sets the passing state, then starts one animation
 * routine that plays each part after its delay, waits until the parts have arrived and writes the
 * final state. With no parts, or on an inactive panel, the final state is written within the call.
 * The calls are meant to run Initialize, ShowPanel, HidePanel, DeInitialize, since each sets the
 * stage under which later subscriptions are kept.
 */
#include "core/ui/UIPanel.h"

#include "core/ui/HidePanelSignal.h"
#include "core/ui/ShowPanelSignal.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace tidora {

const char* PanelStateName(PanelState state) {
    switch (state) {
        case PanelState::Hide:
            return "Hide";
        case PanelState::Show:
            return "Show";
        case PanelState::Hiding:
            return "Hiding";
        case PanelState::Showing:
            return "Showing";
    }
    return "Unknown";
}

void UIPanel::AddAnimator(UIPanelAnimator& animator) {
    m_animators.emplace_back(animator);
}

// A widget owns the part it names as its animator; a widget that names none owns a part sitting on
// its own object.
bool UIPanel::IsWidgetPart(const UIPanelAnimator& part) const {
    for (const UiAnimatedWidget* widget : Object().GetComponentsInChildren<UiAnimatedWidget>(true)) {
        const UIPanelAnimator* own = widget->WidgetAnimator();
        if (own == &part || (own == nullptr && &widget->Object() == &part.Object())) {
            return true;
        }
    }
    return false;
}

void UIPanel::Inject(DependencyContainer& container) {
    // Held weakly, so a panel never keeps the manager alive; UiManager() checks it again on each
    // call.
    m_uiManager = container.TryResolve<UIManager>();
    m_signalBus = container.TryResolve<SignalBus>();
}

UIManager* UIPanel::UiManager() const {
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    return manager && !manager->IsDestroyed() ? manager.get() : nullptr;
}

const CanvasScaler* UIPanel::GetCanvasScaler() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? &canvas->Scaler() : nullptr;
}

void UIPanel::SetCanvas(Canvas* canvas) {
    m_canvas = ObjectRef<Canvas>(canvas);
}

void UIPanel::SetUiCamera(Camera* camera) {
    m_uiCamera = ObjectRef<Camera>(camera);
}

FrameLoop& UIPanel::Loop() const {
    return Component::Manager().Loop();
}

void UIPanel::OnDestroyed() {
    m_subscribers.FreeAllSubscribers();
}

void UIPanel::Initialize(UIPanelDataPtr data) {
    // Set before a derived Initialize goes on, so what it subscribes after the base call is kept
    // until DeInitialize.
    m_stage = SubscriptionStage::Inactive;
    m_baseData = std::move(data);
}

void UIPanel::UpdatePanel(UIPanelDataPtr data) {
    m_baseData = std::move(data);
}

void UIPanel::DeInitialize() {
    m_baseData.reset();
    m_subscribers.FreeSubscribers(SubscriberKey(SubscriptionStage::Inactive));
    m_stage = SubscriptionStage::None;
}

void UIPanel::ShowPanel(bool showInstant) {
    m_stage = SubscriptionStage::Show;
    // Must come before StartAnimation, which may write Show at once; the other way round, a panel
    // without parts would stay in Showing. Listeners of the signal below therefore see Show for
    // such a panel and Showing for an animated one.
    m_state = PanelState::Showing;
    StartAnimation(Phase::Show, showInstant, PanelState::Show);
    if (m_signalBus) {
        m_signalBus->Fire(ShowPanelSignal{this});
    }
}

void UIPanel::HidePanel(bool hideInstant) {
    m_state = PanelState::Hiding;
    StartAnimation(Phase::Hide, hideInstant, PanelState::Hide);
    // Names the Show stage outright and runs before the stage moves on; subscriptions made from
    // here on last until DeInitialize.
    m_subscribers.FreeSubscribers(SubscriberKey(SubscriptionStage::Show));
    m_stage = SubscriptionStage::Inactive;
    if (m_signalBus) {
        m_signalBus->Fire(HidePanelSignal{this});
    }
}

void UIPanel::InvokeHidePanel(Action hideAction, bool hideInstant) {
    if (UIManager* manager = UiManager()) {
        // Goes through the manager rather than HidePanel, so the hide runs as a command. Without a
        // manager, the state stays as it is and the action is not run.
        manager->HidePanel(m_panelId, std::move(hideAction), hideInstant);
    } else {
        Log::WarningFormat("Panel {0} asked to hide itself without a UI manager", Name());
    }
}

void UIPanel::DropWidgetParts() {
    // A widget plays its part when it is shown, on its own; the panel never plays it for it.
    std::erase_if(m_animators, [this](const ObjectRef<UIPanelAnimator>& entry) {
        const UIPanelAnimator* part = entry.Get();
        // An entry whose part is gone stays in the list; the routine passes over it.
        if (part == nullptr || !IsWidgetPart(*part)) {
            return false;
        }
        Log::WarningFormat("Panel {0}: {1} is a widget's animated part, not the panel's", Name(),
                           part->Name());
        return true;
    });
}

void UIPanel::StartAnimation(Phase phase, bool instant, PanelState finalState) {
    // Ends a routine still running, so a show cut short by a hide cannot write Show later.
    m_animation.Stop();
    m_animation = {};
    // Comes before the empty check, so a panel that listed only widget parts finishes at once.
    DropWidgetParts();
    if (m_animators.empty()) {
        m_state = finalState;  // nothing to wait for: done within the call
        return;
    }
    if (!IsActiveAndEnabled()) {
        // A routine cannot run on an inactive panel; it would stay half shown for good.
        Log::WarningFormat("Panel {0} is inactive; its animations are skipped", Name());
        m_state = finalState;
        return;
    }
    m_animation = StartRoutine(AnimationRoutine(phase, instant, finalState));
}

Routine UIPanel::AnimationRoutine(Phase phase, bool instant, PanelState finalState) {
    // A copy, since played parts are erased from it while m_animators is still needed for the
    // arrival check.
    std::vector<ObjectRef<UIPanelAnimator>> waiting = m_animators;
    float elapsed = 0;
    while (!waiting.empty()) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            UIPanelAnimator* animator = it->Get();
            if (animator == nullptr) {
                it = waiting.erase(it);
                continue;
            }
            const UIPanelAnimator::Config& config =
                phase == Phase::Show ? animator->ShowConfig() : animator->HideConfig();
            // With delays 0 and 0.5 and frames of 0.25 s, the first part plays at once and the
            // second two frames later. An instant show or hide waits out the delays too.
            if (config.m_delay <= elapsed) {
                phase == Phase::Show ? animator->PlayShow(instant) : animator->PlayHide(instant);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        // Also runs after the last part has been played, so at least one frame passes before
        // arrival is checked.
        co_await WaitFrame{};
        elapsed += Loop().DeltaTime();
    }
    // A part that cannot play (no state machine, or inactive) is not waited for: it would hold
    // the panel half shown for good.
    auto notArrived = [this, phase] {
        for (const ObjectRef<UIPanelAnimator>& entry : m_animators) {
            const UIPanelAnimator* part = entry.Get();
            const Animator* machine = part ? part->GetAnimator() : nullptr;
            if (machine == nullptr || !part->IsActiveAndEnabled() || !machine->IsActiveAndEnabled()) {
                continue;
            }
            if (!(phase == Phase::Show ? part->IsShow() : part->IsHide())) {
                return true;
            }
        }
        return false;
    };
    // The parts are looked up again each frame, so one that is destroyed or switched off midway
    // stops holding the panel.
    while (notArrived()) {
        co_await WaitFrame{};
    }
    m_state = finalState;
    m_animation = {};
}

void UIPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UIPanel>("Tidora.Core.UI.UIPanel", "Tidora.Core.UI")
        .Field("m_layerOrder", &UIPanel::m_layerOrder);
    components.Add<UIPanel>(registry).ReferenceList("m_animators", &UIPanel::Animators,
                                                    &UIPanel::ClearAnimators, &UIPanel::AddAnimator);
}

}  // namespace tidora
