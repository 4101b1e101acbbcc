#pragma once

#include <memory>

#include "core/ui/UIPanel.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class CustomResultLevelWidget;
class DependencyContainer;
class HudButtonWidget;
class LevelLoader;
class ParticleEffect;
class ProgressWidget;
class TutorFinger;
class TypeRegistry;
class UiAnimatedWidget;
class User;

// The HUD shown while a level is played. It owns every widget the modes use; each mode binds
// what it needs once the panel is there. It shows the level and sub-level numbers itself.
//
// The mode buttons (next cup, next level, move back, restart, remove filling) are held by their
// common HUD button base; the widgets of modes that are not built yet may stay unset.
class GamePanel : public UIPanel {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container) override;
    void ShowPanel(bool showInstant) override;
    void HidePanel(bool hideInstant) override;

    // "N-M": the player's level and the current level's sub-level, both one-based.
    void UpdateLevelWidget();
    // Updates the shown bar, or shows it with these data.
    void ShowProgressWidget(const std::shared_ptr<UIPanelData>& data);
    void ShowNextLevelWidget();
    // Next cup and next level cannot be pressed while items must be moved back.
    void ShowMoveBackItemWidget();
    void HideMoveBackItemWidget();
    void HideButtons();
    void HideAllWidgets();
    void ShowConfettiFX();

    ProgressWidget* GetProgressWidget() const { return m_progressWidget.Get(); }
    CustomResultLevelWidget* LevelWidget() const { return m_levelWidget.Get(); }
    ParticleEffect* ConfettiFx() const { return m_confettiFx.Get(); }
    UiAnimatedWidget* TinderWidget() const { return m_tinderWidget.Get(); }
    UiAnimatedWidget* StickersWidget() const { return m_stickersWidget.Get(); }
    Component* GlobalSwipeCatcher() const { return m_globalSwipeCatcher.Get(); }
    UiAnimatedWidget* ComparingWidget() const { return m_comparingWidget.Get(); }
    HudButtonWidget* NextCupWidget() const { return m_nextCupWidget.Get(); }
    HudButtonWidget* NextLevelWidget() const { return m_nextLevelWidget.Get(); }
    HudButtonWidget* MoveBackItemsWidget() const { return m_moveBackItemWidget.Get(); }
    HudButtonWidget* RestartCupWidget() const { return m_restartCupWidget.Get(); }
    HudButtonWidget* RemoveFillingWidget() const { return m_removeFillingWidget.Get(); }
    TutorFinger* RotateObjectTutorFinger() const { return m_rotateObjectTutorFinger.Get(); }
    TutorFinger* TapTutorFinger() const { return m_tapTutorFinger.Get(); }
    TutorFinger* SwipeLeftRightTutorFinger() const { return m_swipeLeftRightTutorFinger.Get(); }
    // A SwipeTutorFinger in content.
    TutorFinger* SwipeTutorFinger() const { return m_swipeTutorFinger.Get(); }

private:
    ObjectRef<ProgressWidget> m_progressWidget;
    ObjectRef<CustomResultLevelWidget> m_levelWidget;
    ObjectRef<ParticleEffect> m_confettiFx;
    ObjectRef<UiAnimatedWidget> m_tinderWidget;
    ObjectRef<UiAnimatedWidget> m_stickersWidget;
    ObjectRef<Component> m_globalSwipeCatcher;
    ObjectRef<UiAnimatedWidget> m_comparingWidget;
    ObjectRef<HudButtonWidget> m_nextCupWidget;
    ObjectRef<HudButtonWidget> m_nextLevelWidget;
    ObjectRef<HudButtonWidget> m_moveBackItemWidget;
    ObjectRef<HudButtonWidget> m_restartCupWidget;
    ObjectRef<HudButtonWidget> m_removeFillingWidget;
    ObjectRef<TutorFinger> m_rotateObjectTutorFinger;
    ObjectRef<TutorFinger> m_tapTutorFinger;
    ObjectRef<TutorFinger> m_swipeLeftRightTutorFinger;
    ObjectRef<TutorFinger> m_swipeTutorFinger;
    std::shared_ptr<User> m_user;
    std::shared_ptr<LevelLoader> m_levelLoader;
};

}  // namespace tidora
