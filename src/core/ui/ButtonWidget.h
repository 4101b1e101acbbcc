#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Animator;
class Button;

// A widget around a button: it can be clicked only while shown, and tells an optional animation
// state machine about each click (a press bounce, a sparkle) through a trigger.
//
// Content fields: "m_button" (the button; the object's own when not set), "m_animator" (the
// animated part, see UiAnimatedWidget), "m_clickAnimator" (the machine told about clicks,
// optional) and "m_clickTrigger" (default "click").
class ButtonWidget : public UiAnimatedWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    using ListenerId = uint64_t;

    ::tidora::Button* Button() const { return m_button.Get(); }
    void SetButton(::tidora::Button* button);
    void SetClickAnimator(::tidora::Animator* animator) {
        m_clickAnimator = ObjectRef<::tidora::Animator>(animator);
    }
    const std::string& ClickTrigger() const { return m_clickTrigger; }
    void SetClickTrigger(std::string trigger) { m_clickTrigger = std::move(trigger); }

    // Click listeners of the button; 0 (and nothing added) without a button.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void SetInteractable(bool interactable);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;
    virtual void SetActive(bool active);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnClick();

private:
    void SubscribeToButton();

    ObjectRef<::tidora::Button> m_button;
    ObjectRef<::tidora::Animator> m_clickAnimator;
    std::string m_clickTrigger = "click";
    Disposable m_clickSubscription;
    std::map<ListenerId, Disposable> m_listeners;
    ListenerId m_nextListener = 1;
};

}  // namespace tidora
