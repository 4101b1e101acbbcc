/*
 * Drives the in-level HUD by showing and hiding the widgets that content files bind to it. Showing
 * and hiding the panel both clear leftover widgets, and showing then fills in the level numbers
 * from the injected user and level loader. The other methods change parts of the HUD during play.
 * Widget references may be null, so they are tested before use. The move-back button shares state
 * with the next-cup and next-level buttons: showing it locks them and hiding it unlocks them.
 */
#include "game/level/GamePanel.h"

#include "core/ui/ButtonWidget.h"
#include "data/user/User.h"
#include "game/level/CustomResultLevelWidget.h"
#include "game/level/CustomResultLevelWidgetData.h"
#include "game/level/HudButtonWidget.h"
#include "game/level/ProgressWidget.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/level/TutorFinger.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/render/ParticleEffect.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"  // completes the graphic reference that Button.h holds

namespace tidora {

namespace {

// Widgets that are unset or already hidden are left alone, so callers need no check of their own.
// The false asks for the animated hide, not the immediate one.
void HideIfShown(UiAnimatedWidget* widget) {
    if (widget != nullptr && widget->IsShowed()) {
        widget->HideWidget(false);
    }
}

// The button of a shown HUD button widget, or null.
ButtonWidget* ShownButton(HudButtonWidget* widget) {
    return widget != nullptr && widget->IsShowed() ? widget->GetButtonWidget() : nullptr;
}

}  // namespace

void GamePanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<GamePanel>("ProjectAssets.Scripts.UI.Panels.GamePanel", "Tidora.Game").Base<UIPanel>();
    // The strings are the field names that content files use, so renaming one breaks the binding
    // of existing content.
    components.Add<GamePanel>(registry)
        .Reference("m_progressWidget", &GamePanel::m_progressWidget)
        .Reference("m_levelWidget", &GamePanel::m_levelWidget)
        .Reference("m_confettiFx", &GamePanel::m_confettiFx)
        .Reference("m_tinderWidget", &GamePanel::m_tinderWidget)
        .Reference("m_stickersWidget", &GamePanel::m_stickersWidget)
        .Reference("m_globalSwipeCatcher", &GamePanel::m_globalSwipeCatcher)
        .Reference("m_comparingWidget", &GamePanel::m_comparingWidget)
        .Reference("m_nextCupWidget", &GamePanel::m_nextCupWidget)
        .Reference("m_nextLevelWidget", &GamePanel::m_nextLevelWidget)
        .Reference("m_moveBackItemWidget", &GamePanel::m_moveBackItemWidget)
        .Reference("m_restartCupWidget", &GamePanel::m_restartCupWidget)
        .Reference("m_removeFillingWidget", &GamePanel::m_removeFillingWidget)
        .Reference("m_rotateObjectTutorFinger", &GamePanel::m_rotateObjectTutorFinger)
        .Reference("m_tapTutorFinger", &GamePanel::m_tapTutorFinger)
        .Reference("m_swipeLeftRightTutorFinger", &GamePanel::m_swipeLeftRightTutorFinger)
        .Reference("m_swipeTutorFinger", &GamePanel::m_swipeTutorFinger);
}

void GamePanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    // Either service may be absent; the number taken from it then falls back to 1.
    m_user = container.TryResolve<User>();
    m_levelLoader = container.TryResolve<LevelLoader>();
}

void GamePanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Hiding comes first because it also hides the level widget, which the next call shows again.
    HideAllWidgets();
    UpdateLevelWidget();
}

void GamePanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    HideAllWidgets();
}

void GamePanel::UpdateLevelWidget() {
    CustomResultLevelWidget* widget = m_levelWidget.Get();
    if (widget == nullptr) {
        return;
    }
    // Both indexes are zero-based: user index 4 and mode index 1 are passed on as 5 and 2. A
    // current level of another type makes the cast null and the sub-level 1.
    const int levelNumber = m_user ? m_user->Data()->CurrentLevelIndex.Value() + 1 : 1;
    const auto* level =
        m_levelLoader ? dynamic_cast<TidoraLevelInfo*>(m_levelLoader->CurrentLevel()) : nullptr;
    const int sublevelNumber = level ? level->PublicCurrentModeIndex() + 1 : 1;
    widget->ShowWidget(std::make_shared<CustomResultLevelWidgetData>(levelNumber, sublevelNumber), false);
}

void GamePanel::ShowProgressWidget(const std::shared_ptr<UIPanelData>& data) {
    ProgressWidget* widget = m_progressWidget.Get();
    if (widget == nullptr) {
        return;
    }
    const auto progress = std::dynamic_pointer_cast<ProgressCupWidgetData>(data);
    // A shown bar slides to the new value and keeps its pass mark. A hidden bar, or data of
    // another type, takes the full show path instead.
    if (widget->IsShowed() && progress) {
        widget->UpdateProgress(*progress);
    } else {
        widget->ShowWidget(data, false);
    }
}

void GamePanel::ShowNextLevelWidget() {
    HideIfShown(m_nextCupWidget.Get());
    if (HudButtonWidget* widget = m_nextLevelWidget.Get()) {
        widget->ShowWidget(nullptr, false);
    }
}

void GamePanel::ShowMoveBackItemWidget() {
    if (ButtonWidget* button = ShownButton(m_nextCupWidget.Get())) {
        button->SetInteractable(false);
    }
    if (ButtonWidget* button = ShownButton(m_nextLevelWidget.Get())) {
        button->SetInteractable(false);
    }
    if (HudButtonWidget* widget = m_moveBackItemWidget.Get()) {
        widget->ShowWidget(nullptr, false);
    }
}

void GamePanel::HideMoveBackItemWidget() {
    for (HudButtonWidget* widget : {m_nextCupWidget.Get(), m_nextLevelWidget.Get()}) {
        // Hidden widgets are visited too, unlike in ShowMoveBackItemWidget: a button locked while
        // shown may have been hidden since, and would otherwise come back locked.
        ButtonWidget* buttonWidget = widget ? widget->GetButtonWidget() : nullptr;
        if (buttonWidget != nullptr && buttonWidget->Button() != nullptr &&
            !buttonWidget->Button()->IsInteractable()) {
            buttonWidget->SetInteractable(true);
        }
    }
    HideIfShown(m_moveBackItemWidget.Get());
}

void GamePanel::HideButtons() {
    HideIfShown(m_nextLevelWidget.Get());
    HideMoveBackItemWidget();
    HideIfShown(m_nextCupWidget.Get());
    HideIfShown(m_restartCupWidget.Get());
    HideIfShown(m_removeFillingWidget.Get());
}

void GamePanel::HideAllWidgets() {
    // The tinder and comparing widgets, the swipe catcher and the tutor fingers are not hidden
    // here.
    HideIfShown(m_levelWidget.Get());
    HideIfShown(m_progressWidget.Get());
    HideIfShown(m_stickersWidget.Get());
    HideButtons();
}

void GamePanel::ShowConfettiFX() {
    if (ParticleEffect* confetti = m_confettiFx.Get()) {
        confetti->Play();
    }
}

}  // namespace tidora
