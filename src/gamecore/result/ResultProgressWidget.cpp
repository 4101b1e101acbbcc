/*
 * Animates a progress bar and its percentage from zero to the session's result. ShowWidget stops
 * an earlier run, sets the ranges, resets the display, picks a face and starts the Move routine.
 * Move waits and then calls SetCurrent once per frame, which writes the bar and the text together.
 * m_max is shared between them and must be set before SetCurrent is called. m_animation holds the
 * running routine so that a new show or a hide can stop it.
 */
#include "gamecore/result/ResultProgressWidget.h"

#include <algorithm>

#include "core/utils/NumberFormat.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tidora {

void ResultProgressWidget::Inject(DependencyContainer& container) {
    if (std::shared_ptr<Engine> engine = container.TryResolve<Engine>()) {
        // This pointer refers to the engine's generator but shares ownership of the engine, so the
        // generator cannot vanish while the widget holds it.
        m_random = std::shared_ptr<Random>(engine, &engine->GetRandom());
    }
}

void ResultProgressWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    // Stopped before the new start, so two routines do not write different values to the same bar.
    StopRoutine(m_animation);
    if (!Data()) {
        return;
    }
    // A negative maximum is treated as 0, which SetCurrent shows as "0%".
    m_max = static_cast<float>(std::max(Data()->MaxProgress, 0));
    if (Slider* bar = m_currentProgressBar.Get()) {
        bar->SetRange(0, m_max);
    }
    // Move writes nothing during its opening delay, so without this reset the previous result
    // would stay visible until the fill begins.
    SetCurrent(0);
    if (Slider* success = m_successProgressBar.Get()) {
        // A mark of 70 out of 100 shows the second bar; a mark of 100 out of 100 switches it off.
        const bool below = Data()->SuccessProgress < Data()->MaxProgress;
        success->Object().SetActive(below);
        if (below) {
            success->SetRange(0, m_max);
            success->SetValue(static_cast<float>(Data()->SuccessProgress));
        }
    }
    ShowOneFace();
    m_animation = StartRoutine(Move(static_cast<float>(Data()->CurrentProgress)));
}

void ResultProgressWidget::HideWidget(bool immediate) {
    StopRoutine(m_animation);
    UiAnimatedWidgetOf::HideWidget(immediate);
}

// The value grows in a straight line with elapsed time: for a target of 80, half of MOVE_DURATION
// gives 40. Frame times rarely add up to the exact duration, so the target is set once more after
// the loop. Clearing the handle at the end marks that no run is left to stop.
Routine ResultProgressWidget::Move(float to) {
    co_await WaitSeconds{MOVE_DELAY};
    float elapsed = 0;
    while (elapsed < MOVE_DURATION) {
        SetCurrent(to * (elapsed / MOVE_DURATION));
        co_await WaitFrame{};
        elapsed += Manager().Loop().DeltaTime();
    }
    SetCurrent(to);
    m_animation = {};
}

void ResultProgressWidget::SetCurrent(float value) {
    float shown = value;
    if (Slider* bar = m_currentProgressBar.Get()) {
        bar->SetValue(value);
        // Reading the value back keeps the text in step with the bar: 120 out of 100 reads "100%".
        // Without a bar the raw value is used and would read "120%".
        shown = bar->Value();  // the bar keeps inside its range
    }
    if (Text* text = m_currentProgressText.Get()) {
        // The check avoids a division by zero; 45 out of 60 gives 75.
        const double percent = m_max > 0 ? shown / m_max * 100.0 : 0.0;
        text->SetText(NumberFormat::Format(percent, "0") + "%");
    }
}

void ResultProgressWidget::ShowOneFace() {
    // Faces whose objects are gone are removed for good, so the loop and the pick below can use
    // the references unchecked.
    std::erase_if(m_faces, [](const ObjectRef<SceneObject>& face) { return face.Get() == nullptr; });
    if (m_faces.empty()) {
        return;
    }
    // All faces go off first, since an earlier show may have left a different one on.
    for (const ObjectRef<SceneObject>& face : m_faces) {
        face->SetActive(false);
    }
    const int count = static_cast<int>(m_faces.size());
    // Without a generator the first face is used.
    const int pick = m_random ? m_random->Range(0, count) : 0;
    m_faces[static_cast<size_t>(pick)]->SetActive(true);
}

void ResultProgressWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry
        .Register<ResultProgressWidget>("Orvel.ResultScreen.UI.Widgets.ResultProgressWidget",
                                        "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>();
    components.Add<ResultProgressWidget>(registry)
        .Reference("m_animator", &ResultProgressWidget::m_animator)
        .Reference("m_currentProgressBar", &ResultProgressWidget::m_currentProgressBar)
        .Reference("m_currentProgressText", &ResultProgressWidget::m_currentProgressText)
        .Reference("m_successProgressBar", &ResultProgressWidget::m_successProgressBar)
        .ReferenceList<SceneObject>(
            "m_faces",
            [](ResultProgressWidget& widget, SceneObject& face, const Json&) {
                widget.m_faces.emplace_back(&face);
                return true;
            },
            [](ResultProgressWidget& widget) { widget.m_faces.clear(); },
            [](const ResultProgressWidget& widget) {
                std::vector<ReferenceTarget> targets;
                for (const ObjectRef<SceneObject>& face : widget.m_faces) {
                    if (face.Get()) {
                        // A face is a whole object, so no component is named.
                        targets.push_back(ReferenceTarget{face.Get(), nullptr});
                    }
                }
                return targets;
            });
}

}  // namespace tidora
