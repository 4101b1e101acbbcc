/*
 * Picks one button by a fixed priority: a showing lose panel, then a showing coins offer, then the
 * "next" button. The first of these on screen settles the answer even if its button is not ready,
 * so the caller gets null rather than a lower choice.
 */
#include "app/ResultScreenControl.h"

#include "core/ui/UIManager.h"
#include "gamecore/result/ICoinsOfferWidget.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/RestartPanel.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

// Accepts null, so callers can pass on whatever a panel holds. The rectangle is demanded because a
// caller needs it to work out where to tap.
Button* Ready(Button* button) {
    return button && button->IsActiveAndEnabled() && button->GetComponent<UiRect>() != nullptr ? button
                                                                                               : nullptr;
}

}  // namespace

Button* ResultScreenControl(const UIManager& ui) {
    for (LosePanel* lose :
         {static_cast<LosePanel*>(ui.TryGetPanel<RestartPanel>()), ui.TryGetPanel<LosePanel>()}) {
        if (lose && lose->State() == PanelState::Show) {
            return Ready(lose->m_skipButton.Get());
        }
    }
    ResultPanel* panel = ui.TryGetPanel<ResultPanel>();
    if (!panel || panel->State() != PanelState::Show) {
        return nullptr;
    }
    // All queues are searched for coins before any is searched for "next", so a "next" in an
    // earlier queue cannot win over a coins offer in a later one.
    for (const ResultPanel::ResultWidgetQueue& queue : panel->ResultWidgetQueues()) {
        for (const ObjectRef<UiAnimatedWidget>& entry : queue) {
            UiAnimatedWidget* widget = entry.Get();
            // A cast of a null entry gives null, so `widget` is touched only when it exists.
            if (auto* coins = dynamic_cast<ICoinsOfferWidget*>(widget); coins && widget->IsShowed()) {
                return Ready(coins->DeclineControl());
            }
        }
    }
    for (const ResultPanel::ResultWidgetQueue& queue : panel->ResultWidgetQueues()) {
        for (const ObjectRef<UiAnimatedWidget>& entry : queue) {
            if (auto* next = dynamic_cast<ResultNextButtonWidget*>(entry.Get()); next && next->IsShowed()) {
                return Ready(next->Button());
            }
        }
    }
    return nullptr;
}

}  // namespace tidora
