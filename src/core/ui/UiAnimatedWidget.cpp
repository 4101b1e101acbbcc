/*
 * Keeps a shown flag and the current data, and passes each show or hide on to an animated part;
 * without such a part the flag and the data still change.
 */
#include "core/ui/UiAnimatedWidget.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void UiAnimatedWidget::OnCreated() {
    if (!m_animator) {
        m_animator = ObjectRef<UIPanelAnimator>(GetComponent<UIPanelAnimator>());
    }
}

void UiAnimatedWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    m_isShowed.SetValue(true);
    m_baseData = std::move(widgetData);
    if (UIPanelAnimator* animator = m_animator.Get()) {
        animator->PlayShow(immediate);
    }
}

void UiAnimatedWidget::HideWidget(bool immediate) {
    if (UIPanelAnimator* animator = m_animator.Get()) {
        animator->PlayHide(immediate);
    }
    m_baseData.reset();
    // The flag turns false as soon as the hide has been started, not when its animation ends, and
    // the widget has let go of its data by then.
    m_isShowed.SetValue(false);
}

void UiAnimatedWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UiAnimatedWidget>("Tidora.Core.UI.UiAnimatedWidget", "Tidora.Core.UI");
    components.Add<UiAnimatedWidget>(registry).Reference("m_animator", &UiAnimatedWidget::m_animator);
}

}  // namespace tidora
