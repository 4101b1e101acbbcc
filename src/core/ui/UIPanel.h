#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ui/UIPanelData.h"
#include "core/utils/SubscribersContainer.h"
#include "core/utils/SubscriptionStage.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Camera;
class Canvas;
struct CanvasScaler;
class DependencyContainer;
class SignalBus;
class UIManager;
class UIPanelAnimator;

// Where a panel is in its show/hide cycle. The numbers are part of the contract with content and
// logs, so they stay as they are.
enum class PanelState {
    Hide = 0,
    Show = 1,
    Hiding = 2,
    Showing = 3,
};

const char* PanelStateName(PanelState state);

// The base of every panel: a component on the root of a panel's object template. The UI manager
// instantiates the template for every show and destroys the instance after every hide; panels are
// never reused.
//
// Cycle: Hide → ShowPanel → Showing → (animators done) Show → HidePanel → Hiding → (animators
// done) Hide. A panel without animators reaches the final state inside ShowPanel / HidePanel.
//
// Subscriptions made through `Subscribe` are kept under the current subscription stage: those made
// while shown end when the hide starts, those made in Initialize end in DeInitialize.
//
// Content fields: "m_layerOrder" (int, default 1) and "m_animators", the animated parts (a list
// of UIPanelAnimator references). Only the listed parts are played and waited for; a part that
// belongs to a widget is dropped with a warning (widgets show and hide on their own), and a part
// without a state machine, or inactive, counts as arrived.
class UIPanel : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    using Action = std::function<void()>;

    // ---- set up by the content or the code that builds the panel
    int LayerOrder() const { return m_layerOrder; }
    void SetLayerOrder(int order) { m_layerOrder = order; }
    const std::vector<ObjectRef<UIPanelAnimator>>& Animators() const { return m_animators; }
    void AddAnimator(UIPanelAnimator& animator);
    void ClearAnimators() { m_animators.clear(); }
    // The part is a widget's own (a UiAnimatedWidget below this panel plays it).
    bool IsWidgetPart(const UIPanelAnimator& part) const;

    // ---- injected: the UI manager and the signal bus
    virtual void Inject(DependencyContainer& container);
    // Null when the panel was not injected or the manager is gone.
    UIManager* UiManager() const;

    // ---- set by the show command
    const std::string& PanelId() const { return m_panelId; }
    void SetPanelId(std::string panelId) { m_panelId = std::move(panelId); }
    Canvas* GetCanvas() const { return m_canvas.Get(); }
    // The scaler of the layer's canvas; null before the panel is on a layer.
    const CanvasScaler* GetCanvasScaler() const;
    void SetCanvas(Canvas* canvas);
    Camera* UiCamera() const { return m_uiCamera.Get(); }
    void SetUiCamera(Camera* camera);

    // ---- state
    const UIPanelDataPtr& BaseData() const { return m_baseData; }
    PanelState State() const { return m_state; }
    SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    SubscribersContainer& Subscribers() { return m_subscribers; }
    // True while the show or hide animation routine runs.
    bool IsAnimating() const { return m_animation.IsRunning(); }

    // ---- overridable steps, in the order the UI manager's commands call them
    // Stage Inactive; BaseData = data.
    virtual void Initialize(UIPanelDataPtr data);
    // BaseData = data.
    virtual void UpdatePanel(UIPanelDataPtr data);
    // BaseData = null; ends the subscriptions of stage Inactive; stage None.
    virtual void DeInitialize();
    // Every frame while the panel is registered with the UI manager.
    virtual void Tick() {}
    // Showing, plays the show animations, then Show; fires ShowPanelSignal.
    virtual void ShowPanel(bool showInstant);
    // Hiding, plays the hide animations, then Hide; ends the Show subscriptions; fires
    // HidePanelSignal.
    virtual void HidePanel(bool hideInstant);
    virtual int GetPanelOrder() const { return m_layerOrder; }

    // Asks the UI manager to hide this panel (by its PanelId).
    void InvokeHidePanel(Action hideAction = {}, bool hideInstant = false);

    // ---- subscriptions under the current stage, or under an explicit key
    template <typename Observable, typename Callback>
    void Subscribe(Observable& observable, Callback callback) {
        m_subscribers.Subscribe(observable, std::move(callback), SubscriberKey(m_stage));
    }
    template <typename Observable, typename Callback>
    void Subscribe(Observable& observable, Callback callback, SubscriberKey key) {
        m_subscribers.Subscribe(observable, std::move(callback), key);
    }
    void Subscribe(Disposable subscription) {
        m_subscribers.Subscribe(std::move(subscription), SubscriberKey(m_stage));
    }
    void FreeSubscribers() { m_subscribers.FreeSubscribers(SubscriberKey(m_stage)); }
    void FreeSubscribers(SubscriberKey key) { m_subscribers.FreeSubscribers(key); }

protected:
    void OnDestroyed() override;

    SignalBus* Bus() const { return m_signalBus.get(); }
    FrameLoop& Loop() const;

private:
    friend class UIInstaller;
    template <typename T>
    friend class UiPanel;

    enum class Phase { Show, Hide };
    void DropWidgetParts();
    void StartAnimation(Phase phase, bool instant, PanelState finalState);
    Routine AnimationRoutine(Phase phase, bool instant, PanelState finalState);
    void SetBaseData(UIPanelDataPtr data) { m_baseData = std::move(data); }

    int m_layerOrder = 1;
    std::vector<ObjectRef<UIPanelAnimator>> m_animators;

    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<SignalBus> m_signalBus;

    std::string m_panelId;
    ObjectRef<Canvas> m_canvas;
    ObjectRef<Camera> m_uiCamera;
    UIPanelDataPtr m_baseData;
    PanelState m_state = PanelState::Hide;
    SubscriptionStage m_stage = SubscriptionStage::None;
    SubscribersContainer m_subscribers;
    RoutineHandle m_animation;
};

// A panel shown with data of type T (a UIPanelData record). `Data()` is the typed view of
// BaseData; data of another type is a cast error: logged, and Data() stays null.
//
// It lives in this header because its name differs from UIPanel's only in letter case, which some
// file systems do not tell apart.
template <typename T>
class UiPanel : public UIPanel {
    static_assert(std::is_base_of_v<UIPanelData, T>, "a panel's data derives from UIPanelData");

public:
    const std::shared_ptr<T>& Data() const { return m_data; }

    void Initialize(UIPanelDataPtr data) override {
        UIPanel::Initialize(data);
        m_data = Cast(data);
    }
    void UpdatePanel(UIPanelDataPtr data) override {
        UIPanel::UpdatePanel(data);
        m_data = Cast(data);
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        m_data.reset();
    }

private:
    std::shared_ptr<T> Cast(const UIPanelDataPtr& data) const {
        if (!data) {
            return nullptr;
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) {
            Log::ErrorFormat("Panel {0} was given data of another type than it takes", Name());
        }
        return typed;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace tidora
