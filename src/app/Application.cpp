#include "app/Application.h"

#include "app/GameScene.h"
#include "core/loading/CoreLoader.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/CoreLoadingInstaller.h"
#include "platform/content/BuiltInResources.h"

namespace tidora {

Application::Application(ClockMode clock, StartSceneSettings startScene)
    : m_loop(clock), m_scenes(m_loop), m_tweens(m_loop), m_startScene(startScene) {
    BuiltInResources::Add(std::string(CoreLoaderConfigs::RESOURCE_NAME),
                          std::make_shared<CoreLoaderConfigs>());
}

Application::~Application() {
    BuiltInResources::Remove(CoreLoaderConfigs::RESOURCE_NAME);
}

void Application::Start() {
    if (m_started) {
        return;
    }
    m_started = true;
    CoreLoadingInstaller::RegisterHook(m_project);
    m_project.Build();

    m_scenes.AddBuildScene(std::string(StartScene::NAME), [this](Scene& scene) {
        StartScene::Build(m_scenes, scene, m_project, m_startScene);
    });
    m_scenes.AddBuildScene(std::string(GameScene::NAME),
                           [this](Scene& scene) { GameScene::Build(m_scenes, scene, m_project); });
    m_scenes.LoadSceneAsync(0);
}

CoreLoader* Application::Loader() const {
    return CoreLoader::Instance();
}

bool Application::IsStartupFinished() const {
    const CoreLoader* loader = Loader();
    return loader && loader->IsLoadingHidden();
}

}  // namespace tidora
