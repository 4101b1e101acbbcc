#include "app/GameScene.h"

#include "app/SceneContext.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace tidora {

void GameScene::Build(SceneManager& scenes, Scene& scene, DependencyContainer& project) {
    SceneObject& root = scenes.CreateObject("GameRoot", scene);
    root.AddComponent<SceneContext>(project).Container().Build();
    root.CreateChild("Title").AddComponent<Text>().SetText("Tidora");
}

}  // namespace tidora
