#pragma once

#include <memory>
#include <vector>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class Random;
class Slider;
class Text;
class TypeRegistry;

// How far the play got: the current-progress bar starts empty at "0%", waits a second and fills
// to CurrentProgress of MaxProgress over a second, its text following in whole percent. A second
// bar marks SuccessProgress (the pass mark), shown only when it lies below the maximum. One of the
// authored faces, picked at random from the engine's generator, shows beside it.
//
// Content fields: "m_currentProgressBar", "m_currentProgressText", "m_successProgressBar" (sliders
// and a text), "m_faces" (objects), "m_animator".
class ResultProgressWidget : public UiAnimatedWidgetOf<ResultProgressWidgetData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr float MOVE_DELAY = 1.0f;
    static constexpr float MOVE_DURATION = 1.0f;

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    ObjectRef<Slider> m_currentProgressBar;
    ObjectRef<Text> m_currentProgressText;
    ObjectRef<Slider> m_successProgressBar;
    std::vector<ObjectRef<SceneObject>> m_faces;

private:
    Routine Move(float to);
    void SetCurrent(float value);
    void ShowOneFace();

    std::shared_ptr<Random> m_random;
    float m_max = 0;
    RoutineHandle m_animation;
};

}  // namespace tidora
