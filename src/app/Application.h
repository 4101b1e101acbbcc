#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameMusic.h"
#include "app/StartScene.h"
#include "core/modules/StateBehaviourTypes.h"
#include "data/IAutoBindDataModel.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/BuiltInResources.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/localization/Localization.h"
#include "platform/scene/ObjectRef.h"
#include "platform/storage/IPreferences.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTouchClaimer.h"

namespace tidora {

class CoreLoader;
class ModuleSceneLoader;

// What a run is started with.
struct ApplicationSettings {
    ClockMode clock = ClockMode::FixedStep;
    // Seeds the engine's random generator: two runs with one seed play the same.
    uint32_t randomSeed = Random::DEFAULT_SEED;
    // Where sounds play; null: nowhere. Must outlive the application.
    IAudioDevice* audioDevice = nullptr;
    StartSceneSettings startScene;
    // Where saved data lives; empty: the user's data folder. Ignored when `preferences` is given.
    std::string dataDir;
    // The content folder; empty: $TIDORA_ASSETS, else the built-in one (see ResolveAssetsFolder).
    std::string assetsDir;
    // A store to use instead of the file in the data folder (tests pass a memory store).
    std::shared_ptr<IPreferences> preferences;
};

// The composition root of one run: the engine, the application container with its registration
// hooks, the scene build list, and the first scene load. Several can live side by side.
class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    explicit Application(ClockMode clock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Add installers here before Start (tests add their waiters and sub-loaders).
    DependencyContainer& ProjectContainer() { return m_project; }
    Engine& GetEngine() { return m_engine; }
    FrameLoop& Loop() { return m_engine.Loop(); }
    TypeRegistry& Types() { return *m_types; }
    // The component types content may name (tests add their own before Start).
    ComponentTypes& Components() { return *m_components; }
    IPreferences& Preferences() { return *m_preferences; }
    SceneManager& Scenes() { return m_engine.Scenes(); }
    AssetSystem& Assets() { return *m_assets; }
    Localization& Texts() { return *m_localization; }
    FingerInput& Input() { return m_engine.Input(); }
    UiEventSystem& UiEvents() { return m_uiEvents; }
    // The state behaviours animator controllers may name; modules create them in their containers.
    StateBehaviourTypes& StateBehaviours() { return *m_stateBehaviours; }

    // Registers the hooks, builds the application container, puts the start scene and the
    // catalogue's scene files in the build list and asks for the start scene, which loads on the
    // first frame.
    void Start();
    // The loader of this run once the start scene has loaded; null before.
    CoreLoader* Loader() const;
    bool IsStartupFinished() const;

private:
    void RegisterTypes();
    void AddContentScenes();

    Engine m_engine;
    // Outlives the scenes (the destructor empties them first): their containers are its children.
    DependencyContainer m_project;
    UiEventSystem m_uiEvents;
    UiTouchClaimer m_uiTouches;  // the UI takes a finger before the world does
    StartSceneSettings m_startScene;
    std::shared_ptr<BuiltInResources> m_builtInResources = std::make_shared<BuiltInResources>();
    std::shared_ptr<TypeRegistry> m_types = std::make_shared<TypeRegistry>();
    std::shared_ptr<ComponentTypes> m_components = std::make_shared<ComponentTypes>();
    std::shared_ptr<AutoBindDataModels> m_autoBindDataModels = std::make_shared<AutoBindDataModels>();
    std::shared_ptr<StateBehaviourTypes> m_stateBehaviours = std::make_shared<StateBehaviourTypes>();
    std::shared_ptr<IPreferences> m_preferences;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<Localization> m_localization = std::make_shared<Localization>();
    std::shared_ptr<ILanguageSource> m_languageSource;
    std::shared_ptr<ModuleSceneLoader> m_sceneLoader;
    // The running loader, once found: asked for every frame, it is not looked for in the whole
    // scene graph each time.
    mutable ObjectRef<CoreLoader> m_loader;
    std::unique_ptr<GameMusic> m_music;
    bool m_started = false;
};

}  // namespace tidora
