#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/animation/Animator.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class SceneObjectCopier;
class TypeRegistry;

// A row of stars: AllStarsCount of them (copies of the first authored star are made when more are
// needed, surplus ones put away; the row's layout places them), of which the first
// ActiveStarsCount light up. Animated, star i lights after m_animationStarsDelay +
// m_animationStarDelay × i seconds through the trigger "show"; otherwise all at once through
// "showForce". Every star starts the show dark ("hideForce").
//
// Content fields: "m_stars" (the star elements' state machines; at least one), "m_animationStarsDelay"
// (0.5 s), "m_animationStarDelay" (0.2 s), "m_animator".
class StarsWidget : public UiAnimatedWidgetOf<StarsWidgetData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* SHOW_TRIGGER = "show";
    static constexpr const char* SHOW_FORCE_TRIGGER = "showForce";
    static constexpr const char* HIDE_FORCE_TRIGGER = "hideForce";

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    const std::vector<ObjectRef<Animator>>& Stars() const { return m_stars; }
    void AddStar(Animator& star) { m_stars.emplace_back(&star); }
    void ClearStars() { m_stars.clear(); }
    // Stars in the row now (active), and how many of them are lit.
    int StarsInRow() const;
    int LitStars() const { return m_lit; }

    float m_animationStarsDelay = 0.5f;
    float m_animationStarDelay = 0.2f;

private:
    void SetStarsCount(int count);
    void Light(size_t index, const char* trigger);
    Routine LightInTurn(int count);

    std::vector<ObjectRef<Animator>> m_stars;
    std::shared_ptr<const SceneObjectCopier> m_copier;
    int m_lit = 0;
    RoutineHandle m_animation;
};

}  // namespace tidora
