/*
 * Subscribes once, on construction, to the scene-loaded event and asks for the in-game music when
 * the loaded scene is the game scene. The audio manager is looked up at each load, and without one
 * nothing plays.
 */
#include "app/GameMusic.h"

#include <string>

#include "app/GameScene.h"
#include "audio/AudioClips.h"
#include "audio/IAudioManager.h"
#include "platform/container/DependencyContainer.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

GameMusic::GameMusic(SceneManager& scenes, DependencyContainer& container) {
    m_sceneLoaded = scenes.EventSceneLoaded.Subscribe([&container](Scene scene, LoadSceneMode) {
        if (scene.Name() != GameScene::NAME) {
            return;
        }
        if (const auto audio = container.TryResolve<IAudioManager>()) {
            audio->PlayMusic(NameOf(AudioClips::MusicIngame), FADE_SECONDS);
        }
    });
}

}  // namespace tidora
