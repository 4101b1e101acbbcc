#pragma once

#include "platform/reactive/Disposable.h"

namespace tidora {

class DependencyContainer;
class SceneManager;

// Starts the game's music, faded in, each time the game scene has loaded.
class GameMusic {
public:
    static constexpr float FADE_SECONDS = 1;

    // `container` resolves the audio manager when the scene loads; both must outlive this.
    GameMusic(SceneManager& scenes, DependencyContainer& container);

private:
    Disposable m_sceneLoaded;
};

}  // namespace tidora
