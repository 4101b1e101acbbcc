/*
 * Puts one run of the game together in two stages. The constructor creates the engine, registers
 * the content types, opens the asset catalogue and prepares the built-in resources; Start then
 * binds these shared objects into the application container, builds it, fills the scene build list
 * and asks for the first scene. Between the two stages a caller can still add types, components
 * and installers through the accessors. After Start, progress is followed by looking up the
 * running CoreLoader in the scenes.
 */
#include "app/Application.h"

#include <algorithm>

#include "app/AssetsFolder.h"
#include "app/GameScene.h"
#include "app/ServiceDefaultsInstaller.h"
#include "audio/AudioInstaller.h"
#include "audio/AudioManagerTypes.h"
#include "core/assets/CoreAssetsInstaller.h"
#include "core/loading/CoreLoader.h"
#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/CoreLoadingInstaller.h"
#include "core/modules/ConfigsInstaller.h"
#include "core/modules/LoaderConfigs.h"
#include "core/modules/ModuleSceneLoader.h"
#include "core/modules/ModuleTypes.h"
#include "core/modules/ModulesAppSubLoader.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/UIInstaller.h"
#include "data/gamedata/GameDataTypes.h"
#include "data/items/ItemTypes.h"
#include "data/rewards/RewardTypes.h"
#include "data/user/UserTypes.h"
#include "game/cup/CupTypes.h"
#include "game/grid/GridTypes.h"
#include "game/level/GameLevelTypes.h"
#include "game/modes/GameModesTypes.h"
#include "game/result/GameResultTypes.h"
#include "game/ribbon/RibbonTypes.h"
#include "gamecore/GameCoreModule.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/BuiltInResources.h"
#include "platform/content/SceneFile.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/localization/LanguageSource.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/CatalogueSprites.h"
#include "platform/ui/UiTypes.h"

namespace tidora {

namespace {

// Shared without owning: for services the application owns as members. A real control block
// (with a deleter that does nothing) lets holders keep weak pointers too.
template <typename T>
std::shared_ptr<T> Unowned(T& object) {
    // The count does not keep the object alive, so holders must stop using the pointer before the
    // application's member is destroyed.
    return std::shared_ptr<T>(&object, [](T*) {});
}

// Copies just the settings the engine is constructed with. The audio device is handed over
// separately, in the constructor's body.
EngineSettings EngineSettingsOf(const ApplicationSettings& settings) {
    EngineSettings engine;
    engine.clock = settings.clock;
    engine.randomSeed = settings.randomSeed;
    return engine;
}

}  // namespace

// Members are initialised in the order the class declares them: the engine comes first because the
// UI event system needs its scenes, and the touch claimer needs both the event system and the
// engine's input. The data folder is resolved only when no preferences store was passed in.
Application::Application(ApplicationSettings settings)
    : m_engine(EngineSettingsOf(settings)),
      m_uiEvents(m_engine.Scenes()),
      m_uiTouches(m_uiEvents, m_engine.Input()),
      m_startScene(settings.startScene),
      m_preferences(settings.preferences
                        ? std::move(settings.preferences)
                        : std::make_shared<PreferencesStore>(ResolveDataFolder(settings.dataDir))) {
    const std::filesystem::path root = ResolveAssetsFolder(settings.assetsDir);
    m_engine.SetAudioDevice(settings.audioDevice);
    // Must come before the catalogue readers below, which are given m_types to read their assets
    // with.
    RegisterTypes();
    m_assets = std::make_shared<AssetSystem>(AssetCatalog::Load(root), ContentTypes{*m_types, *m_components},
                                             m_engine.Loop());
    m_languageSource = std::make_shared<StringTableSource>("Localization", root / "localization");
    // The container passed here gets the application's bindings and its Build later, in Start.
    m_sceneLoader = std::make_shared<ModuleSceneLoader>(m_engine.Scenes(), m_project, m_assets->Content());

    // The loader's installer asset lists the UI installer among its installer templates.
    auto loaderInstallers = std::make_shared<CoreLoaderConfigs>();
    loaderInstallers->InstallerTemplates().push_back(UIInstaller::FromCatalog(m_assets->Catalog()));
    loaderInstallers->InstallerTemplates().push_back(
        AudioInstaller::FromCatalog(m_assets->Catalog(), *m_types));
    m_builtInResources->Add(std::string(CoreLoaderConfigs::RESOURCE_NAME), loaderInstallers);
    // The catalogue may have no such asset; the resource name is then left unregistered and
    // construction goes on. The same holds for ConfigsInstaller below.
    if (std::shared_ptr<LoaderConfigs> loaderConfigs =
            LoaderConfigs::ReadFromCatalog(m_assets->Catalog(), *m_types)) {
        m_builtInResources->Add(std::string(LoaderConfigs::RESOURCE_NAME), loaderConfigs);
    }
    if (std::shared_ptr<ConfigsInstaller> configs =
            ConfigsInstaller::ReadFromCatalog(m_assets->Catalog(), *m_types)) {
        m_builtInResources->Add(std::string(ConfigsInstaller::RESOURCE_NAME), configs);
    }
}

// The lambda is called on the spot to make default settings with only the clock replaced, and the
// main constructor does the rest.
Application::Application(ClockMode clock)
    : Application([clock] {
          ApplicationSettings settings;
          settings.clock = clock;
          return settings;
      }()) {}

// Members are destroyed in reverse order of declaration after this body, and m_engine is declared
// first, so it goes last. Without the explicit call, scene objects would still exist after the
// container, assets and preferences had gone.
Application::~Application() {
    // The scenes' objects go while the services they use are all still there.
    m_engine.Scenes().DestroyAllObjects();
}

// Each library registers the types it owns; content may name any of them.
void Application::RegisterTypes() {
    RegisterUiTypes(*m_types, *m_components);
    RegisterAnimationTypes(*m_types, *m_components);
    RegisterRenderTypes(*m_types, *m_components);
    RegisterAudioTypes(*m_types, *m_components);
    RegisterCameraTypes(*m_types, *m_components);
    RegisterPhysicsTypes(*m_types, *m_components);
    RegisterModuleTypes(*m_types, *m_components);
    RegisterCoreUiTypes(*m_types, *m_components);
    RegisterAudioManagerTypes(*m_types, *m_components);
    RegisterItemTypes(*m_types);
    RegisterUserTypes(*m_types);
    // m_autoBindDataModels is filled from two places, here and by RegisterGameCoreTypes, and Start
    // binds the combined set.
    RegisterGameDataTypes(*m_types, *m_autoBindDataModels);
    RegisterRewardTypes(*m_types, *m_components);
    RegisterGameCoreTypes(*m_types, *m_components, *m_autoBindDataModels, *m_stateBehaviours);
    RegisterGridTypes(*m_types, *m_components);
    RegisterGameLevelTypes(*m_types, *m_components);
    RegisterGameResultTypes(*m_types, *m_components);
    RegisterCupTypes(*m_types, *m_components);
    RegisterRibbonTypes(*m_types, *m_components);
    RegisterGameModesTypes(*m_types, *m_components);
}

void Application::Start() {
    if (m_started) {
        return;
    }
    // Set before the work begins, so a repeated call returns at once and nothing is bound or
    // loaded twice.
    m_started = true;
    // FromInstance hands over the objects made in the constructor, so whatever a caller added to
    // them before Start is seen by those who resolve them.
    m_project.Bind<BuiltInResources>().FromInstance(m_builtInResources);
    m_project.Bind<TypeRegistry>().FromInstance(m_types);
    m_project.Bind<ComponentTypes>().FromInstance(m_components);
    m_project.Bind<SceneObjectCopier>().FromInstance(
        std::make_shared<SceneObjectCopier>(m_assets->Content()));
    m_project.Bind<IPreferences>().FromInstance(m_preferences);
    m_project.Bind<AssetSystem>().FromInstance(m_assets);
    m_project.Bind<IUiSpriteCatalogue>().FromInstance(
        std::make_shared<CatalogueSprites>(m_assets->Catalog()));
    m_engine.Install(m_project);
    m_project.Bind<UiEventSystem>().FromInstance(Unowned(m_uiEvents));
    // The desktop has no vibration motor; the switch still holds the player's setting.
    m_project.Bind<IHaptics>().To<NullHaptics>().AsSingle();
    m_project.Bind<Localization>().FromInstance(m_localization);
    m_project.Bind<ILanguageSource>()
        .WithId(std::string(ModulesAppSubLoader::LANGUAGE_SOURCE_ID))
        .FromInstance(m_languageSource);
    m_project.Bind<ModuleSceneLoader>().FromInstance(m_sceneLoader);
    m_project.Bind<AutoBindDataModels>().FromInstance(m_autoBindDataModels);
    m_project.Bind<StateBehaviourTypes>().FromInstance(m_stateBehaviours);
    // The registration hooks; only the service defaults must follow the loading hook.
    CoreLoadingInstaller::RegisterHook(m_project);
    ServiceDefaultsInstaller::RegisterHook(m_project);
    LoaderConfigs::RegisterHook(m_project);
    CoreAssetsInstaller::RegisterHook(m_project);
    // Comes after all the bindings and hooks above, and before the scene load that uses the
    // container.
    m_project.Build();

    // Added before the content scenes so that it takes build index 0, the one loaded at the end of
    // Start. The lambda runs only when the scene loads and captures this, which stays valid
    // because the application cannot be copied and owns the engine.
    m_engine.Scenes().AddBuildScene(std::string(StartScene::NAME), [this](Scene& scene) {
        StartScene::Build(m_engine.Scenes(), scene, m_project, m_startScene);
    });
    AddContentScenes();
    m_music = std::make_unique<GameMusic>(m_engine.Scenes(), m_project);
    m_engine.Scenes().LoadSceneAsync(0);
}

void Application::AddContentScenes() {
    std::vector<std::shared_ptr<const SceneFile>> files;
    for (const CatalogEntry& entry : m_assets->Catalog().Entries()) {
        if (entry.kind == ContentKind::Scene) {
            // A scene file that cannot be loaded is left out, and the others are still added.
            if (std::shared_ptr<const SceneFile> file = SceneFile::Load(m_assets->Catalog().PathOf(entry))) {
                files.push_back(file);
            }
        }
    }
    // Build indexes as the files give them (after the start scene); files without one last.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        // A negative index means the file gives none and is sorted as the largest int. Files with
        // indexes 2, -1, 0, -1 end up as 0, 2, -1, -1, and the stable sort keeps the two without
        // an index in catalogue order.
        const auto order = [](int index) { return index < 0 ? std::numeric_limits<int>::max() : index; };
        return order(a->BuildIndex()) < order(b->BuildIndex());
    });
    for (const auto& file : files) {
        m_sceneLoader->AddSceneFile(file);
    }
}

// Returns the remembered loader while it is still running and otherwise searches the scenes again.
// A search that finds nothing stores null, so the next call tries once more. The cache is mutable,
// which lets this const method update it.
CoreLoader* Application::Loader() const {
    if (CoreLoader* known = m_loader.Get(); known != nullptr && known->IsRunning()) {
        return known;
    }
    m_loader = CoreLoader::Instance(m_engine.Scenes());
    return m_loader.Get();
}

bool Application::IsStartupFinished() const {
    const CoreLoader* loader = Loader();
    // Before the start scene has loaded there is no loader, and the answer is false.
    return loader && loader->IsLoadingHidden();
}

}  // namespace tidora
