#pragma once

#include <memory>

#include "core/ui/ButtonWidget.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class TypeRegistry;
class UIManager;

// The "next" control of the result panel: while shown, a click hides the result panel, which
// moves the result screen on. The click is taken once per show.
//
// Content field: "m_animator"; the button is the object's own.
class ResultNextButtonWidget : public ButtonWidget {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    virtual void OnNextButtonClicked();

private:
    void Unbind();

    std::weak_ptr<UIManager> m_uiManager;
    ListenerId m_listener = 0;
};

}  // namespace tidora
