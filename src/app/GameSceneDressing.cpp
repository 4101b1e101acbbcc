/*
 * Listens for scene loads and, when the game scene arrives, builds its camera and canvas from code
 * and styles its title. The handler holds the application by reference, so the returned handle
 * must be disposed before the application goes.
 */
#include "app/GameSceneDressing.h"

#include "app/Application.h"
#include "app/GameScene.h"
#include "app/StartSceneLook.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tidora {

namespace {

// The game scene gets its camera and a canvas for what its modules show.
void DressGameScene(SceneManager& scenes) {
    SceneObject* root = scenes.FindObject("GameRoot");
    // A root that already holds a camera is left entirely alone, so it gets no second camera or
    // canvas.
    if (!root || root->GetComponentInChildren<Camera>(true)) {
        return;
    }
    SceneObject& cameraObject = root->CreateChild("MainCamera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition({0, 3, -9});
    cameraObject.GetTransform().SetEulerAngles({15, 0, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(40);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    root->AddComponent<Canvas>();
    // The title is optional: without that child the scene still has its camera and canvas.
    if (SceneObject* title = root->FindChild("Title")) {
        StyleText(*title, {0.5f, 0.88f}, {900, 140}, {}, 96);
    }
}

}  // namespace

Disposable DressGameSceneOnLoad(Application& application) {
    return application.Scenes().EventSceneLoaded.Subscribe([&application](Scene scene, LoadSceneMode) {
        if (scene.Name() == GameScene::NAME) {
            DressGameScene(application.Scenes());
        }
    });
}

}  // namespace tidora
