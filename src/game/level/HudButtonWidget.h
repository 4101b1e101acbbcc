#pragma once

#include "core/ui/ButtonWidget.h"
#include "core/ui/UiAnimatedWidget.h"
#include "platform/animation/Animator.h"  // completes the references that ButtonWidget.h sets inline
#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A HUD button of a play mode (next cup, next level, restart, move back): an animated widget
// around one button widget that raises its click event only while shown. The game panel holds
// the mode buttons by this base, so that the panel needs none of the modes.
//
// Content fields: "m_buttonWidget" and the animated part of UiAnimatedWidget.
class HudButtonWidget : public UiAnimatedWidget {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    ButtonWidget* GetButtonWidget() const { return m_buttonWidget.Get(); }
    void SetButtonWidget(ButtonWidget* widget) { m_buttonWidget = ObjectRef<ButtonWidget>(widget); }

    // Listens to the button while shown, and shows or hides the button widget with it.
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    // Raised on each click while shown.
    Event<> EventClicked;

protected:
    void OnDestroyed() override;

    ObjectRef<ButtonWidget> m_buttonWidget;

private:
    void StopListening();

    ButtonWidget::ListenerId m_listener = 0;
    ObjectRef<ButtonWidget> m_listenedTo;
};

}  // namespace tidora
