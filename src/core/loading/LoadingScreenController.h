#pragma once

#include <string>

#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tidora {

// The loading screen: a bar and a percent label that ease towards the loader's progress.
// ChangeProgress first jumps the display to the previous target, so the bar never lags more
// than one step behind.
class LoadingScreenController : public Component {
public:
    struct Parts {
        ObjectRef<Slider> progressBar;
        bool usePercents = true;
        ObjectRef<Text> percent;
        float speed = 0.5f;
        ObjectRef<Image> gameIcon;
        std::string androidIcon;
        std::string iosIcon;
        ObjectRef<SceneObject> vantrelLogo;
        ObjectRef<SceneObject> gameNameText;
    };

    void Configure(Parts parts) { m_parts = std::move(parts); }
    const Parts& GetParts() const { return m_parts; }

    void Initialize(bool showVantrelLogo);
    void ChangeProgress(float percent);
    void EndProgress();
    void DeInitialize();

    float DisplayedProgress() const { return m_percentValue; }
    float TargetProgress() const { return m_progress; }

    // Raised with (shown, target) whenever either of them changes; EndProgress shows 1.
    Event<float, float> EventProgressShown;

private:
    Routine UpdateProgress();
    void Show(float displayed);
    void StopUpdate();

    Parts m_parts;
    RoutineHandle m_updateRoutine;
    float m_percentValue = 0;
    float m_oldValue = 0;
    float m_progress = 1;
};

}  // namespace tidora
