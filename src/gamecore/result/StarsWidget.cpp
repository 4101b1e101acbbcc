/*
 * Sizes a row of stars, darkens it and lights the first few, at once or in turn. ShowWidget does
 * these steps in that order, because the number to light is limited by the stars actually in the
 * row. The timed variant runs as a routine whose handle is m_animation, and both a new show and a
 * hide stop it.
 */
#include "gamecore/result/StarsWidget.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void StarsWidget::Inject(DependencyContainer& container) {
    m_copier = container.TryResolve<SceneObjectCopier>();
}

int StarsWidget::StarsInRow() const {
    return static_cast<int>(std::count_if(
        m_stars.begin(), m_stars.end(),
        [](const ObjectRef<Animator>& star) { return star.Get() && star->Object().IsActiveSelf(); }));
}

void StarsWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // A routine left from an earlier show would go on lighting stars and raising m_lit in the new
    // one.
    StopRoutine(m_animation);
    m_lit = 0;
    if (!Data()) {
        return;
    }
    SetStarsCount(std::max(Data()->AllStarsCount, 0));
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (Animator* star = m_stars[i].Get()) {
            star->SetTrigger(HIDE_FORCE_TRIGGER);
        }
    }
    // The row can be shorter than asked for when copying failed, so 5 active stars in a row of 3
    // become 3, and a negative count becomes 0.
    const int active = std::clamp(Data()->ActiveStarsCount, 0, StarsInRow());
    if (Data()->IsAnimate) {
        m_animation = StartRoutine(LightInTurn(active));
        return;
    }
    for (int i = 0; i < active; ++i) {
        Light(static_cast<size_t>(i), SHOW_FORCE_TRIGGER);
    }
}

void StarsWidget::HideWidget(bool immediate) {
    StopRoutine(m_animation);
    UiAnimatedWidgetOf::HideWidget(immediate);
}

void StarsWidget::SetStarsCount(int count) {
    // Empty references go first: the code below copies the front star and dereferences each entry
    // unchecked.
    std::erase_if(m_stars, [](const ObjectRef<Animator>& star) { return star.Get() == nullptr; });
    if (m_stars.empty()) {
        Log::WarningFormat("Stars widget {0} has no star element", Name());
        return;
    }
    while (static_cast<int>(m_stars.size()) < count) {
        if (!m_copier) {
            Log::WarningFormat("Stars widget {0}: {1} stars asked for, {2} authored and no copier", Name(),
                               count, m_stars.size());
            break;
        }
        SceneObject& source = m_stars.front()->Object();
        SceneObject& copy = m_copier->Copy(source, source.Parent());
        Animator* star = copy.GetComponent<Animator>();
        // The list did not grow, so carrying on would repeat the loop without end.
        if (star == nullptr) {
            break;
        }
        m_stars.emplace_back(star);
    }
    // Surplus stars are only deactivated and stay in the list, ready for a later show that needs
    // more.
    for (size_t i = 0; i < m_stars.size(); ++i) {
        m_stars[i]->Object().SetActive(static_cast<int>(i) < count);
    }
}

void StarsWidget::Light(size_t index, const char* trigger) {
    if (index < m_stars.size()) {
        if (Animator* star = m_stars[index].Get()) {
            star->SetTrigger(trigger);
            ++m_lit;
        }
    }
}

Routine StarsWidget::LightInTurn(int count) {
    float elapsed = 0;
    for (int i = 0; i < count; ++i) {
        // Due times count from the start of the routine. With 0.5 and 0.2, three stars are due at
        // 0.5, 0.7 and 0.9, so the waits are 0.5, 0.2 and 0.2. With zero delays there is no wait.
        const float due = m_animationStarsDelay + m_animationStarDelay * static_cast<float>(i);
        if (due > elapsed) {
            co_await WaitSeconds{due - elapsed};
            elapsed = due;
        }
        Light(static_cast<size_t>(i), SHOW_TRIGGER);
    }
    // The routine is ending, so its handle is emptied and no longer refers to it.
    m_animation = {};
}

void StarsWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<StarsWidget>("Orvel.ResultScreen.UI.Widgets.StarsWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_animationStarsDelay", &StarsWidget::m_animationStarsDelay)
        .Field("m_animationStarDelay", &StarsWidget::m_animationStarDelay);
    components.Add<StarsWidget>(registry)
        .Reference("m_animator", &StarsWidget::m_animator)
        .ReferenceList("m_stars", &StarsWidget::Stars, &StarsWidget::ClearStars, &StarsWidget::AddStar);
}

}  // namespace tidora
