#include "app/Application.h"

#include "app/GameScene.h"
#include "core/loading/CoreLoader.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/CoreLoadingInstaller.h"
#include "platform/content/BuiltInResources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"

namespace tidora {

Application::Application(ApplicationSettings settings)
    : m_loop(settings.clock),
      m_scenes(m_loop),
      m_tweens(m_loop),
      m_startScene(settings.startScene),
      m_preferences(settings.preferences
                        ? std::move(settings.preferences)
                        : std::make_shared<PreferencesStore>(ResolveDataFolder(settings.dataDir))) {
    BuiltInResources::Add(std::string(CoreLoaderConfigs::RESOURCE_NAME),
                          std::make_shared<CoreLoaderConfigs>());
}

Application::Application(ClockMode clock)
    : Application([clock] {
          ApplicationSettings settings;
          settings.clock = clock;
          return settings;
      }()) {}

Application::~Application() {
    BuiltInResources::Remove(CoreLoaderConfigs::RESOURCE_NAME);
}

void Application::Start() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_project.Bind<TypeRegistry>().FromInstance(m_types);
    m_project.Bind<IPreferences>().FromInstance(m_preferences);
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
