#include "core/ui/UiAnimatedWidget.h"

#include "core/ui/UIPanelAnimator.h"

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
    m_isShowed.SetValue(false);
}

}  // namespace tidora
