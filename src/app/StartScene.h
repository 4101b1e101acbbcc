#pragma once

#include <string_view>

#include "platform/container/DependencyContainer.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

// Editor-set values of the start scene.
struct StartSceneSettings {
    bool useVantrelLoadings = true;
    float splashScreenTime = 2.5f;
    float loadingSpeed = 0.5f;
    bool usePercents = true;
};

// The start scene (build index 0): the loader with its camera, the splash and the loading
// screen. The splash and the loading screen hang under the loader camera, so hiding the camera
// hides them too.
class StartScene {
public:
    static constexpr std::string_view NAME = "Start";

    static void Build(SceneManager& scenes, Scene& scene, DependencyContainer& project,
                      const StartSceneSettings& settings);
};

}  // namespace tidora
